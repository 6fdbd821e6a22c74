#include "ui/controls/dialog_service.h"

#include <QQmlEngine>

namespace kelth {

namespace {
constexpr const char* kEngineProperty = "_kelthDialogService";
}

DialogService::DialogService(TimerSource* timers, QObject* parent)
    : QObject(parent),
      m_ownTimers(timers ? nullptr : std::make_unique<QtTimerSource>(this)),
      m_timers(timers ? timers : m_ownTimers.get()) {}

DialogService::~DialogService() = default;

void DialogService::attachTo(QQmlEngine& engine) {
  engine.setProperty(kEngineProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

DialogService* DialogService::create(QQmlEngine* engine, QJSEngine*) {
  if (engine) {
    if (auto* attached = qobject_cast<DialogService*>(engine->property(kEngineProperty).value<QObject*>())) {
      QQmlEngine::setObjectOwnership(attached, QQmlEngine::CppOwnership);
      return attached;
    }
  }
  return new DialogService(nullptr);  // the engine owns it
}

void DialogService::showFailedAlert(const QString& text) {
  pushAlert(Tone::Failure, text);
}

void DialogService::showSuccessAlert(const QString& text) {
  pushAlert(Tone::Success, text);
}

void DialogService::showInfoAlert(const QString& text) {
  pushAlert(Tone::Info, text);
}

void DialogService::showAlert(AlertKind kind, const QString& text) {
  pushAlert(kind == AlertKind::Failure ? Tone::Failure : Tone::Success, text);
}

void DialogService::pushAlert(Tone tone, const QString& text) {
  m_alerts.push_back({tone, text});
  Q_EMIT alertChanged();
}

void DialogService::acceptAlert() {
  if (m_alerts.empty()) return;
  m_alerts.pop_back();
  Q_EMIT alertChanged();
}

QColor DialogService::alertColor() const {
  return alertIsFailure() ? kFailureColor : alertIsInfo() ? kInfoColor : kSuccessColor;
}

void DialogService::showMessage(const QString& text, Position position, int durationMs) {
  showMessage(text, position, std::chrono::milliseconds(durationMs));
}

void DialogService::showMessage(const QString& text, Position position, std::chrono::milliseconds duration) {
  dismissBusy();
  m_toastText = text;
  m_toastPosition = position;
  m_toastVisible = true;
  const quint64 serial = ++m_toastSerial;
  Q_EMIT toastChanged();
  QPointer<DialogService> self(this);
  m_timers->singleShot(duration, [self, serial] {
    if (!self || self->m_toastSerial != serial || !self->m_toastVisible) return;
    self->m_toastVisible = false;
    Q_EMIT self->toastChanged();
  });
}

void DialogService::showBusy(const QString& text, bool masked) {
  m_busyText = text;
  m_busyMasked = masked;
  m_busyVisible = true;
  Q_EMIT busyChanged();
}

void DialogService::dismissBusy() {
  if (!m_busyVisible) return;
  m_busyVisible = false;
  m_busyText.clear();
  m_busyMasked = false;
  Q_EMIT busyChanged();
}

void DialogService::dismiss() {
  dismissBusy();
  if (!m_toastVisible) return;
  m_toastVisible = false;
  Q_EMIT toastChanged();
}

void WindowDialogs::showFailedAlert(const std::string& text) {
  if (m_dialogs) m_dialogs->showFailedAlert(QString::fromStdString(text));
}

void WindowDialogs::showSuccessAlert(const std::string& text) {
  if (m_dialogs) m_dialogs->showSuccessAlert(QString::fromStdString(text));
}

void WindowDialogs::showInfoAlert(const std::string& text) {
  if (m_dialogs) m_dialogs->showInfoAlert(QString::fromStdString(text));
}

void WindowDialogs::showToast(const std::string& text, ToastPosition position, std::chrono::milliseconds duration) {
  if (!m_dialogs) return;
  const auto where = position == ToastPosition::Top      ? DialogService::Position::Top
                     : position == ToastPosition::Center ? DialogService::Position::Center
                                                         : DialogService::Position::Bottom;
  m_dialogs->showMessage(QString::fromStdString(text), where, duration);
}

void WindowDialogs::showLoading(std::optional<std::string> text, MaskType mask) {
  if (m_dialogs) m_dialogs->showBusy(QString::fromStdString(text.value_or("")), mask == MaskType::Black);
}

void WindowDialogs::dismiss() {
  if (m_dialogs) m_dialogs->dismiss();
}

QCoro::Task<std::optional<bool>> WindowDialogs::confirm(std::string, std::string) {
  co_return std::nullopt;
}

QCoro::Task<std::optional<bool>> WindowDialogs::notice(std::string) {
  co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> WindowDialogs::passcode(PasscodeDialogForm) {
  co_return std::nullopt;
}

}  // namespace kelth
