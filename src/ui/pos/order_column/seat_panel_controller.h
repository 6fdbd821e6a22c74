#pragma once

// The seat panel beside the order lines: the shared seat, one button per
// guest seat, add seat, and the seat preview that sets the guest count.

#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <vector>

#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

class SeatPanelController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made with the order column")
  // Each {label, seat, current}: the guest seats in seat order.
  Q_PROPERTY(QVariantList seats READ seats NOTIFY changed)
  Q_PROPERTY(bool sharedCurrent READ sharedCurrent NOTIFY changed)
  // The page shows the panel only while the order has more than one seat.
  Q_PROPERTY(bool shown READ shown NOTIFY changed)

 public:
  explicit SeatPanelController(OrderColumnDeps deps, QObject* parent = nullptr);

  QVariantList seats() const;
  bool sharedCurrent() const;
  bool shown() const;

  Q_INVOKABLE void selectShared();
  Q_INVOKABLE void selectSeat(qint64 seat);
  Q_INVOKABLE void addSeat();
  Q_INVOKABLE void openPreview();
  QCoro::Task<> preview();

 Q_SIGNALS:
  void changed();

 private:
  OrderColumnDeps m_deps;
};

// The seat preview dialog's count (1 to 24 by the buttons) and the seats
// drawn around the table.
class SeatPreviewController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the seat panel")
  Q_PROPERTY(QString tableName READ tableName CONSTANT)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool canAdd READ canAdd NOTIFY countChanged)
  Q_PROPERTY(bool canRemove READ canRemove NOTIFY countChanged)
  // Each {number, x, y}: the seat's centre from the table's centre.
  Q_PROPERTY(QVariantList positions READ positions NOTIFY countChanged)

 public:
  static constexpr int kMaxSeats = 24;
  static constexpr double kRadius = 150;

  SeatPreviewController(QString tableName, int count, QObject* parent = nullptr);

  QString tableName() const { return m_tableName; }
  int count() const { return m_count; }
  bool canAdd() const { return m_count < kMaxSeats; }
  bool canRemove() const { return m_count >= 2; }
  QVariantList positions() const;
  static QPointF calculateSeatPosition(int index, int count);

  Q_INVOKABLE void plus();
  Q_INVOKABLE void minus();

 Q_SIGNALS:
  void countChanged();

 private:
  QString m_tableName;
  int m_count;
};

}  // namespace kelth
