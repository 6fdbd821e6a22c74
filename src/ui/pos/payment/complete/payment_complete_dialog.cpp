/*
 * Shows the amounts of a paid order in a body dialog and turns the number its buttons close with
 * into a selection. The controller formats the money once and lends QML the numbers for print and
 * done; the asking coroutine owns the controller while the dialog is open, then compares the
 * answer with those same numbers.
 */
#include "ui/pos/payment/complete/payment_complete_dialog.h"

#include <memory>

#include "core/constants/enums.h"
#include "core/math_utils.h"
#include "ui/controls/body_dialogs.h"

namespace kelth {

namespace {
QString moneyText(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }
}  // namespace

PaymentCompleteDialogController::PaymentCompleteDialogController(double total, double paid,
                                                                 std::optional<std::string> paymentText,
                                                                 double change, QObject* parent)
    : QObject(parent),
      m_total(moneyText(total)),
      m_paid(moneyText(paid)),
      m_change(moneyText(change)),
      m_paymentText(QString::fromStdString(paymentText.value_or(""))) {}

int PaymentCompleteDialogController::print() const { return static_cast<int>(PaymentCompleteDialogSelection::PRINT); }
int PaymentCompleteDialogController::done() const { return static_cast<int>(PaymentCompleteDialogSelection::DONE); }

QCoro::Task<std::optional<PaymentCompleteDialogSelection>> askPaymentComplete(
    BodyDialogs& dialogs, double total, double paid, std::optional<std::string> paymentText, double change,
    bool barrierDismissible) {
  // Held by the coroutine frame across the wait below, since the body gets only a raw pointer to
  // it and its print and done numbers are needed again afterwards.
  auto c = std::make_unique<PaymentCompleteDialogController>(total, paid, std::move(paymentText), change);
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/PaymentCompleteDialog.qml");
  d.properties = {{"controller", QVariant::fromValue(static_cast<QObject*>(c.get()))}};
  d.barrierDismissible = barrierDismissible;
  d.width = 500;
  const std::optional<QVariant> v = co_await dialogs.open(std::move(d));
  // A number from QML can arrive as int or double, so both are accepted. Other types are turned
  // away before toInt, which gives 0 for what it can't convert and could then pass for a selection
  // whose value is 0.
  if (!v || (v->typeId() != QMetaType::Int && v->typeId() != QMetaType::Double)) co_return std::nullopt;
  const int answer = v->toInt();
  if (answer == c->print()) co_return PaymentCompleteDialogSelection::PRINT;
  if (answer == c->done()) co_return PaymentCompleteDialogSelection::DONE;
  co_return std::nullopt;
}

}  // namespace kelth
