#pragma once

// The card-order preview dialog: one card order as a receipt-like preview
// (header, lines under the PAID or VOID stamp, totals) with its side-bar
// actions. Void and tip adjust close the dialog with their answer for the
// opener to act on; print runs here, under the card order's lock, and the
// dialog stays open. The answers live in core/constants/enums.h, which the
// UI's shared headers clash with, so this header only names them.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "core/date_time.h"
#include "records/payment/card_order.h"

namespace kelth {

class BodyDialogs;
class CardOrderService;
class FailureReporter;
class FutureAction;
class PrintService;
enum class OrderPreviewDialogSelection;  // core/constants/enums.h

struct CardOrderPreviewDeps {
  CardOrderService* cardOrders = nullptr;  // none: print does nothing
  PrintService* print = nullptr;           // none: the lock and unlock, no print
  std::function<DateTime()> clock;         // none: now
  // Where an unexpected failure of the print road is shown.
  std::shared_ptr<FailureReporter> reporter;
};

class CardOrderPreviewDialogController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by showCardOrderPreview")
  // "MM-dd-yyyy hh:mm a" in local time; empty without a creation time.
  Q_PROPERTY(QString createdText READ createdText CONSTANT)
  Q_PROPERTY(QString createdBy READ createdBy CONSTANT)
  Q_PROPERTY(QVariantList lines READ lines CONSTANT)
  Q_PROPERTY(QVariantList totals READ totals CONSTANT)
  Q_PROPERTY(bool paid READ paid CONSTANT)
  Q_PROPERTY(bool voided READ voided CONSTANT)
  // Top to bottom, each {action, labelKey, glyph}.
  Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)
  Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

 public:
  // A paid card order may be voided while fewer whole hours than this
  // have passed since it was made.
  static constexpr int kVoidHours = 24;

  CardOrderPreviewDialogController(CardOrderPreviewDeps deps, CardOrder order, QObject* parent = nullptr);
  ~CardOrderPreviewDialogController() override;

  QString createdText() const { return m_createdText; }
  QString createdBy() const { return QString::fromStdString(m_order.createdBy); }
  QVariantList lines() const;
  QVariantList totals() const;
  bool paid() const { return m_order.orderStatus == "paid"; }
  bool voided() const { return m_order.orderStatus == "void"; }
  QVariantList buttons() const;
  bool printing() const;
  // The side bar's actions, top to bottom: "void", "print", "tipAdjust".
  const QStringList& actionNames() const { return m_actions; }

  // A side-bar tap: void and tip adjust close the dialog with their answer,
  // print runs printOrder (a tap while it runs starts nothing).
  Q_INVOKABLE void tap(const QString& action);
  // Locks the card order, fetches and prints it, and unlocks whatever
  // happened, waiting for the unlock. True when it reached the print.
  QCoro::Task<bool> printOrder();

 Q_SIGNALS:
  // The dialog closes with this value (an OrderPreviewDialogSelection as int).
  void closeRequested(const QVariant& value);
  void printingChanged();

 private:
  CardOrderPreviewDeps m_deps;
  CardOrder m_order;
  QString m_createdText;
  QStringList m_actions;
  FutureAction* m_guard = nullptr;
};

// Opens the preview on `dialogs`; none when it closed without an answer (a
// tap beside it when `barrierDismissible`, or its scope went).
QCoro::Task<std::optional<OrderPreviewDialogSelection>> showCardOrderPreview(BodyDialogs& dialogs,
                                                                             CardOrderPreviewDeps deps,
                                                                             CardOrder order,
                                                                             bool barrierDismissible = true);

}  // namespace kelth
