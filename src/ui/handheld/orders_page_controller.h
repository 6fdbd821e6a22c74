#pragma once

// "/orders": the business day's dine-in orders ("dinein" and "stay"),
// highest sequence number first, in four tabs by status filtered on the
// terminal; a card opens the order's preview. It asks no right.

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "records/order/order.h"
#include "ui/handheld/business_day.h"
#include "ui/handheld/handheld_shell.h"

namespace kelth::handheld {

// The dine-in orders of a reply, highest sequence number first (none last).
std::vector<std::shared_ptr<Order>> dineInOrders(std::vector<std::shared_ptr<Order>> orders);
// Tab 0 every order, 1 "open", 2 "paid", 3 "void".
bool inOrderTab(const Order& order, int tab);
// What a card shows: id, color ("#rrggbb"; "" for a status without colour),
// type, number, time, server, total, table ("" for none).
QVariantMap orderCard(const Order& order);

class OrdersPageController : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(HandheldOrdersController)
  QML_UNCREATABLE("made by the route table")
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(int tab READ tab NOTIFY shownChanged)
  Q_PROPERTY(QVariantList cards READ cards NOTIFY shownChanged)

 public:
  explicit OrdersPageController(QObject* parent = nullptr);
  void open(HandheldShell& shell);

  bool loaded() const { return m_loaded; }
  bool loading() const { return m_loading; }
  int tab() const { return m_tab; }
  QVariantList cards() const;
  const std::vector<std::shared_ptr<Order>>& all() const { return m_all; }
  std::vector<std::shared_ptr<Order>> shown() const;
  const BusinessDay& day() const { return *m_day; }

  Q_INVOKABLE void setTab(int tab);
  Q_INVOKABLE void refresh();
  // The preview of the card's order, pushed over the list.
  Q_INVOKABLE void openOrder(const QString& id);
  // The load, awaitable.
  QCoro::Task<void> load();

 Q_SIGNALS:
  void loadedChanged();
  void loadingChanged();
  void shownChanged();

 private:
  void setLoading(bool loading);
  QPointer<HandheldShell> m_shell;
  std::shared_ptr<BusinessDay> m_day;
  std::vector<std::shared_ptr<Order>> m_all;
  int m_tab = 0;
  bool m_loaded = false;
  bool m_loading = false;
};

}  // namespace kelth::handheld
