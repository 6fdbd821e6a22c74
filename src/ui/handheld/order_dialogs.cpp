/*
 * Answers the alerts, questions and popups that order views ask for. Alerts and confirm go to the
 * shared window, while numberInput and customItem each build a controller and hand it to show.
 * There the QML body is opened in m_scope and the coroutine waits until the controller's finished
 * signal closes the dialog with its value. Each awaited answer is an optional, where none means
 * that no answer was given.
 */
#include "ui/handheld/order_dialogs.h"

#include <QPointer>

#include "core/http/dialogs.h"
#include "ui/controls/popups/custom_item_controller.h"
#include "ui/controls/popups/number_input_popup_controller.h"

namespace kelth::handheld {

HandheldOrderDialogs::HandheldOrderDialogs(std::shared_ptr<Dialogs> window, BodyDialogs* host,
                                           std::shared_ptr<const Translator> translator, QObject* parent)
    : QObject(parent), m_window(std::move(window)), m_translator(std::move(translator)), m_scope(host) {}

HandheldOrderDialogs::~HandheldOrderDialogs() {
  // Its waiters learn of it while the controllers (children) are still here.
  m_scope.closeAll();
}

void HandheldOrderDialogs::failedAlert(const std::string& text) {
  if (m_window) m_window->showFailedAlert(text);
}
void HandheldOrderDialogs::infoAlert(const std::string& text) {
  if (m_window) m_window->showInfoAlert(text);
}
void HandheldOrderDialogs::successAlert(const std::string& text) {
  if (m_window) m_window->showSuccessAlert(text);
}

QCoro::Task<std::optional<bool>> HandheldOrderDialogs::confirm(std::string title, std::string text) {
  // The local copy keeps the window alive through the wait, even if this object is destroyed
  // meanwhile. No window gives none, which is not the same as an answer of false.
  const auto window = m_window;
  if (!window) co_return std::nullopt;
  co_return co_await window->confirm(std::move(title), std::move(text));
}

template <class Controller>
QCoro::Task<std::optional<QVariant>> HandheldOrderDialogs::show(QString body, Controller* controller) {
  BodyDialog dialog;
  dialog.body = std::move(body);
  dialog.properties = {{"controller", QVariant::fromValue<QObject*>(controller)}};
  OpenedDialog opened = m_scope.open(std::move(dialog));
  // The controller is a child of this object and can be deleted during the wait, so only this
  // guarded pointer is used afterwards, and no member is read then.
  const QPointer<QObject> guard(controller);
  connect(controller, &Controller::finished, this,
          [handle = opened.handle](const QVariant& value) { handle.close(value); });
  std::optional<QVariant> value = co_await opened;
  // The dialog left the screen; its controller goes after it.
  if (guard) guard->deleteLater();
  // A controller that finishes with an invalid QVariant counts as no answer, so callers need to
  // test only the optional.
  if (value && !value->isValid()) value.reset();
  co_return value;
}

QCoro::Task<std::optional<QVariant>> HandheldOrderDialogs::numberInput(NumberPopupRequest request) {
  auto* popup = new NumberInputPopupController(QString::fromStdString(request.title),
                                               NumberInputPopupController::typeOf(request.type), request.initValue,
                                               request.listenToKeyboard, this);
  co_return co_await show(QStringLiteral("Controls/popups/NumberInputPopup.qml"), popup);
}

QCoro::Task<std::optional<double>> HandheldOrderDialogs::readScale(ScaleRequest) { co_return std::nullopt; }

QCoro::Task<std::optional<CustomItemResult>> HandheldOrderDialogs::customItem(CustomItemRequest request) {
  auto* dialog = new CustomItemViewController(m_translator.get(), request.title, request.label, request.note,
                                              request.amount, this);
  dialog->setPriceRequired(request.priceRequired);
  const std::optional<QVariant> value = co_await show(QStringLiteral("Controls/popups/CustomItemView.qml"), dialog);
  if (!value) co_return std::nullopt;
  const QVariantMap map = value->toMap();
  // A key absent from the map reads as an empty name or an amount of 0.
  co_return CustomItemResult{map.value("name").toString().toStdString(), map.value("amount").toDouble()};
}

QCoro::Task<std::optional<std::string>> HandheldOrderDialogs::backOfficeItem(std::shared_ptr<const MenuMenuItem>) {
  co_return std::nullopt;
}

}  // namespace kelth::handheld
