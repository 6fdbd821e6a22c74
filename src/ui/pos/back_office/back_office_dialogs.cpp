/*
 * Forwards a back-office page's alerts and confirm to the window, and its bodies to the page's own
 * scope. Once the window is gone, alerts do nothing and questions answer nullopt.
 */
#include "ui/pos/back_office/back_office_dialogs.h"

#include "ui/controls/dialog_service.h"

namespace kelth {

WindowBackOfficeDialogs::WindowBackOfficeDialogs(DialogService* window, BodyDialogScope* host)
    : m_window(window), m_host(host) {}

void WindowBackOfficeDialogs::showFailedAlert(const QString& text) {
  if (m_window) m_window->showFailedAlert(text);
}

void WindowBackOfficeDialogs::showInfoAlert(const QString& text) {
  if (m_window) m_window->showInfoAlert(text);
}

void WindowBackOfficeDialogs::showSuccessAlert(const QString& text) {
  if (m_window) m_window->showSuccessAlert(text);
}

// Callers must tell nullopt from false: the first means there was no answer, the second a No.
QCoro::Task<std::optional<bool>> WindowBackOfficeDialogs::confirmAlert(QString message) {
  const QPointer<DialogService> window = m_window;
  if (!window) co_return std::nullopt;
  co_return co_await window->confirmAlert(std::move(message));
}

QCoro::Task<std::optional<QVariant>> WindowBackOfficeDialogs::open(BodyDialog dialog) {
  if (!m_window || !m_host) co_return std::nullopt;
  co_return co_await m_host->open(std::move(dialog));
}

BackOfficeDialogsMaker windowBackOfficeDialogs(DialogService* window) {
  // Held weakly, since the maker may run after the window is destroyed.
  const QPointer<DialogService> w(window);
  return [w](BodyDialogScope& host) -> std::shared_ptr<BackOfficeDialogs> {
    // The scope gets its host before any dialog can open. The result keeps a raw pointer to the
    // scope, so the scope must outlive it.
    host.setHost(w.data());
    return std::make_shared<WindowBackOfficeDialogs>(w.data(), &host);
  };
}

}  // namespace kelth
