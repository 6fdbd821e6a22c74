#pragma once

// Item transfer between the current order and another open order: the
// first dialog picks the other order among the parties' orders, the second
// moves lines between the two columns and sends the net result at once.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

#include "ui/pos/order_column/order_column_deps.h"

namespace kelth {

struct OrderDetail;
struct OrderTransferDetailRequest;

enum class LoadState { idle, loading, loaded, failed };

// The first dialog's rows: every other order of every party.
class TransferOrdersController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the item transfer")
  Q_PROPERTY(QString state READ state NOTIFY changed)
  Q_PROPERTY(QString orderLine READ orderLine CONSTANT)
  // Each {orderId, tables, orderNum, server, guests, chosen}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(QString chosen READ chosen NOTIFY changed)

 public:
  explicit TransferOrdersController(OrderColumnDeps deps, QObject* parent = nullptr);

  QString state() const;
  // The current order: tableName " - #" orderNumber "(" guests ")".
  QString orderLine() const;
  QVariantList rows() const;
  QString chosen() const { return m_chosen; }

  QCoro::Task<> load();
  Q_INVOKABLE void choose(const QString& orderId);
  // What the dialog's "transfer" closes with: the chosen id, invalid without one.
  Q_INVOKABLE QVariant accept() const;

 Q_SIGNALS:
  void changed();

 private:
  OrderColumnDeps m_deps;
  LoadState m_state = LoadState::idle;
  QVariantList m_rows;
  QString m_chosen;
};

// The second dialog: the two columns, their marks and the move.
class SelectTransferController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the item transfer")
  Q_PROPERTY(QString state READ state NOTIFY changed)
  // Each {name, marked}.
  Q_PROPERTY(QVariantList currentRows READ currentRows NOTIFY changed)
  Q_PROPERTY(QVariantList targetRows READ targetRows NOTIFY changed)

 public:
  SelectTransferController(OrderColumnDeps deps, std::string orderId, QObject* parent = nullptr);
  ~SelectTransferController() override;

  QString state() const;
  QVariantList currentRows() const;
  QVariantList targetRows() const;

  QCoro::Task<> loadSelectedOrder();
  Q_INVOKABLE void currentOrderItemOnClicked(int index);
  Q_INVOKABLE void selectedOrderItemOnClicked(int index);
  Q_INVOKABLE void transferOnClicked();
  Q_INVOKABLE void completeTransfer();
  Q_INVOKABLE void reselectTableOnClicked();
  // The request of the moves so far.
  OrderTransferDetailRequest request() const;
  // True when the server took it; then the dialog closes.
  QCoro::Task<bool> completeTransferOnClicked();

  // The value the dialog closes with when "reselect" was tapped.
  static inline const QString kReselect = QStringLiteral("reselect");

 Q_SIGNALS:
  void changed();
  // The body closes its dialog with this value.
  void closeRequested(const QVariant& value);

 private:
  using Lines = std::vector<std::shared_ptr<OrderDetail>>;
  QVariantList rowsOf(const Lines& lines, const Lines& marks) const;
  static void toggle(Lines& marks, const std::shared_ptr<OrderDetail>& line);

  OrderColumnDeps m_deps;
  std::string m_orderId;
  LoadState m_state = LoadState::idle;
  Lines m_current, m_target, m_currentMarks, m_targetMarks, m_currentStart, m_targetStart;
  bool m_fromCurrent = false;
  bool m_sending = false;
};

// Opens the dialogs one after the other; "reselect" goes back to the first.
class ItemTransferController {
 public:
  explicit ItemTransferController(OrderColumnDeps deps) : m_deps(std::move(deps)) {}
  QCoro::Task<> run();

 private:
  OrderColumnDeps m_deps;
};

}  // namespace kelth
