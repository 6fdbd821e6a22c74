/*
 * Declares the QML face of the order header: read-only texts that share one change signal, and tap
 * methods that start the matching coroutine under the guard.
 */
#pragma once

// The order header: type, number, server, table, guests and customer of the
// current order, the line-list headings, and the links that change them.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

class OrderHeaderController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made with the order column")
  Q_PROPERTY(QString typeText READ typeText NOTIFY changed)
  Q_PROPERTY(QString numberText READ numberText NOTIFY changed)
  Q_PROPERTY(QString serverText READ serverText NOTIFY changed)
  Q_PROPERTY(bool secondRow READ secondRow NOTIFY changed)
  Q_PROPERTY(bool dineIn READ dineIn NOTIFY changed)
  Q_PROPERTY(QString tableText READ tableText NOTIFY changed)
  Q_PROPERTY(QString guestText READ guestText NOTIFY changed)
  Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
  Q_PROPERTY(QString qtyHeading READ qtyHeading NOTIFY changed)
  Q_PROPERTY(QString itemHeading READ itemHeading NOTIFY changed)
  Q_PROPERTY(QString priceHeading READ priceHeading NOTIFY changed)
  Q_PROPERTY(int headerHeight READ headerHeight NOTIFY changed)

 public:
  // Passed to the type chooser and compared literally in changeOrderType(), so a changed spelling
  // must be changed there too; otherwise the type would skip its table or customer step.
  static inline const QStringList kOrderTypes{"to go", "pickup", "delivery", "stay"};

  explicit OrderHeaderController(OrderColumnDeps deps, QObject* parent = nullptr);

  QString typeText() const;
  QString numberText() const;
  QString serverText() const;
  bool secondRow() const;
  bool dineIn() const;
  QString tableText() const;
  QString guestText() const;
  QString customerName() const;
  QString qtyHeading() const;
  QString itemHeading() const;
  QString priceHeading() const;
  // Follows secondRow(): 110 for a dine-in order or one with a customer name, else 80.
  int headerHeight() const { return secondRow() ? 110 : 80; }

  Q_INVOKABLE void tapOrderType();
  Q_INVOKABLE void tapTable();
  Q_INVOKABLE void tapServer();
  Q_INVOKABLE void tapGuest();

  // Calling these directly bypasses the guard that the tap methods go through, so the caller must
  // then prevent overlapping runs.
  QCoro::Task<> changeOrderType();
  QCoro::Task<> changeTable();
  QCoro::Task<> changeServer();
  QCoro::Task<> changeGuests();

 Q_SIGNALS:
  // One signal covers all properties, including those derived from others, such as headerHeight.
  void changed();

 private:
  QString text(const char* key) const;
  OrderColumnDeps m_deps;
};

}  // namespace kelth
