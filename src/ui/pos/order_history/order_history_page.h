#pragma once

// The customer order history "/customer-order-history": the customer's past
// orders, fetched once, as a grid of small cards with the status and date
// sorts, and the preview of the picked order with its one action (complete
// an open order, repeat any other), which replaces the page with the
// order-taking page.

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_environment.h"
#include "records/wire/order_history.h"

namespace kelth {

class CurrentOrder;
class CustomerFacingDisplayRelay;
class FutureAction;
class OrderHistoryPreview;
class OrderLookup;
class OrderService;
class SecondaryScreenService;
class Translator;
struct Customer;
struct Order;

struct OrderHistoryDeps {
  HttpEnvironmentPtr env;
  OrderService* orders = nullptr;
  CurrentOrder* currentOrder = nullptr;
  SecondaryScreenService* secondary = nullptr;
  CustomerFacingDisplayRelay* relay = nullptr;
  const OrderLookup* lookup = nullptr;  // none: the preview shows no lines
  std::shared_ptr<const Translator> translator;
  // Replaces the history page with the route.
  std::function<void(const std::string& route, const QVariant& argument)> replace;
};

enum class HistorySort { None, Desc, Asc };
// none -> desc -> asc -> desc.
HistorySort nextHistorySort(HistorySort sort);
// Sorted in place and stable; rows without `created` go last either way.
void sortHistoryByStatus(std::vector<OrderHistory>& rows, bool descending);
void sortHistoryByDate(std::vector<OrderHistory>& rows, bool descending);
// floor((width - 584 s) / (20 s + 165)), at least 1.
int historyColumns(double width, double scale);

class OrderHistoryList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order history")

 public:
  enum Role { OrderIdRole = Qt::UserRole + 1, ColorRole, TypeLabelRole, NumberRole, DateRole, TotalRole };
  OrderHistoryList(std::shared_ptr<const Translator> translator, QObject* parent = nullptr);
  void setRows(std::vector<OrderHistory> rows);
  const std::vector<OrderHistory>& rows() const { return m_rows; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::shared_ptr<const Translator> m_translator;
  std::vector<OrderHistory> m_rows;
};

class OrderHistoryPageController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the order history route")
  Q_MOC_INCLUDE("ui/controls/future_action.h")
  Q_MOC_INCLUDE("ui/pos/order_history/order_history_preview.h")
  Q_PROPERTY(QString customerName READ customerName CONSTANT)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(OrderHistoryList* rows READ rows CONSTANT)
  Q_PROPERTY(int statusSortGlyph READ statusSortGlyph NOTIFY changed)
  Q_PROPERTY(int dateSortGlyph READ dateSortGlyph NOTIFY changed)
  Q_PROPERTY(OrderHistoryPreview* preview READ preview CONSTANT)
  Q_PROPERTY(FutureAction* guard READ guard CONSTANT)

 public:
  OrderHistoryPageController(OrderHistoryDeps deps, std::shared_ptr<const Customer> customer, QObject* parent = nullptr);
  ~OrderHistoryPageController() override;

  // Starts the one fetch of the page's life.
  void open();

  QString customerName() const;
  bool loaded() const { return m_loaded; }
  OrderHistoryList* rows() const { return m_rows; }
  int statusSortGlyph() const { return glyphOf(m_statusSort); }
  int dateSortGlyph() const { return glyphOf(m_dateSort); }
  HistorySort statusSort() const { return m_statusSort; }
  HistorySort dateSort() const { return m_dateSort; }
  OrderHistoryPreview* preview() const { return m_preview; }
  FutureAction* guard() const { return m_guard; }
  const std::optional<std::string>& pickedId() const { return m_pickedId; }

  Q_INVOKABLE void tapStatusSort();
  Q_INVOKABLE void tapDateSort();
  Q_INVOKABLE void pick(const QString& orderId);
  // The preview's button: complete or repeat.
  Q_INVOKABLE void act();
  Q_INVOKABLE int columns(double width, double scale) const { return historyColumns(width, scale); }

  QCoro::Task<> load();
  QCoro::Task<> fetchPicked(std::string orderId);
  QCoro::Task<> completeOrRepeat();

 Q_SIGNALS:
  void changed();

 private:
  static int glyphOf(HistorySort sort);
  void resort();
  void showOnDisplay(const std::shared_ptr<const Order>& order);
  void openTakingOrder(std::shared_ptr<const Order> order);

  OrderHistoryDeps m_deps;
  std::shared_ptr<const Customer> m_customer;
  OrderHistoryList* m_rows;
  OrderHistoryPreview* m_preview;
  FutureAction* m_guard;
  HistorySort m_statusSort = HistorySort::None;
  HistorySort m_dateSort = HistorySort::None;
  std::optional<std::string> m_pickedId;
  bool m_loaded = false;
  bool m_opened = false;
};

}  // namespace kelth
