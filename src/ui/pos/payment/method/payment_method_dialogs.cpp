/*
 * Answers the payment view's questions by opening dialogs on a borrowed host and awaiting their
 * results. The number questions share one popup helper, which hands back an invalid variant for no
 * answer; the comp, selection and text questions go on to shared ask functions. Without a host a
 * question ends at once, while the information alert goes its own way through the alert object.
 */
#include "ui/pos/payment/method/payment_method_dialogs.h"

#include "core/http/dialogs.h"
#include "ui/controls/body_dialogs.h"
#include "ui/controls/popups/number_input_popup_controller.h"
#include "ui/pos/payment/method/comp_input_controller.h"
#include "ui/pos/payment/payment_dialogs.h"

namespace kelth {

BodyPaymentMethodDialogs::BodyPaymentMethodDialogs(BodyDialogs* host, std::shared_ptr<Dialogs> alerts)
    : m_host(host), m_alerts(std::move(alerts)) {}

namespace {

// The shared number popup, not closed by a tap beside it (a tap must not
// lose what is half typed); invalid when closed with nothing.
QCoro::Task<QVariant> numberPopup(BodyDialogs& host, QString title, NumberInputPopupController::Type type) {
  // The dialog gets only a bare pointer to the popup, so this coroutine frame owns it and keeps it
  // alive until the wait below has ended.
  auto popup = std::make_unique<NumberInputPopupController>(std::move(title), type);
  BodyDialog d;
  d.body = QStringLiteral("Controls/popups/NumberInputPopup.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(popup.get())}};
  d.barrierDismissible = false;
  OpenedDialog opened = host.open(std::move(d));
  // The handle comes from the opened dialog, so the connection is made after open. Closing through
  // it hands the typed value to the co_await below.
  QObject::connect(popup.get(), &NumberInputPopupController::finished, popup.get(),
                   [handle = opened.handle](const QVariant& value) { handle.close(value); });
  const std::optional<QVariant> value = co_await opened;
  co_return value ? *value : QVariant();
}

}  // namespace

QCoro::Task<std::optional<QString>> BodyPaymentMethodDialogs::giftCardNumber(QString title) {
  BodyDialogs* host = m_host;
  if (!host) co_return std::nullopt;
  const QVariant value = co_await numberPopup(*host, std::move(title), NumberInputPopupController::Type::Text);
  // Only an invalid value means no answer; a valid but empty text comes back as an empty string.
  if (!value.isValid()) co_return std::nullopt;
  co_return value.toString();
}

QCoro::Task<std::optional<double>> BodyPaymentMethodDialogs::number(QString title, QString kind) {
  BodyDialogs* host = m_host;
  if (!host) co_return std::nullopt;
  const QVariant value =
      co_await numberPopup(*host, std::move(title), NumberInputPopupController::typeOf(kind.toStdString()));
  if (!value.isValid()) co_return std::nullopt;
  co_return value.toDouble();
}

QCoro::Task<void> BodyPaymentMethodDialogs::compReason(double amount, TenderInputs& inputs) {
  BodyDialogs* host = m_host;
  if (!host) co_return;
  // `inputs` is held by reference across the wait, so the caller must keep it alive until this
  // task ends.
  co_await askCompReason(*host, amount, inputs);
}

QCoro::Task<std::optional<int>> BodyPaymentMethodDialogs::choose(QString title, QStringList options) {
  BodyDialogs* host = m_host;
  if (!host) co_return std::nullopt;
  // The false keeps a tap beside the dialog from closing it.
  co_return co_await askSelection(*host, std::move(title), std::move(options), false);
}

QCoro::Task<std::optional<QString>> BodyPaymentMethodDialogs::text(QString title, QString message,
                                                                   bool barrierDismissible) {
  BodyDialogs* host = m_host;
  if (!host) co_return std::nullopt;
  co_return co_await askText(*host, std::move(title), std::move(message), QString(), barrierDismissible);
}

void BodyPaymentMethodDialogs::infoAlert(const std::string& text) {
  if (m_alerts) m_alerts->showInfoAlert(text);
}

}  // namespace kelth
