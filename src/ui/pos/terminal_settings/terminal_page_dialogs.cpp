#include "ui/pos/terminal_settings/terminal_page_dialogs.h"

#include <memory>

#include "ui/controls/dialog_service.h"

namespace kelth {

namespace {

bool dialogOpen(const DialogService& window, int id) {
  for (const QVariant& entry : window.dialogs())
    if (entry.toMap().value(QStringLiteral("id")).toInt() == id) return true;
  return false;
}

}  // namespace

WindowTerminalPageDialogs::WindowTerminalPageDialogs(DialogService* window) : m_window(window) {}

void WindowTerminalPageDialogs::showFailedAlert(const QString& text) {
  if (m_window) m_window->showFailedAlert(text);
}

void WindowTerminalPageDialogs::showSuccessAlert(const QString& text, std::function<void()> closed) {
  if (!m_window) return;
  DialogService* window = m_window.data();
  window->showSuccessAlert(text);
  const int id = window->topId();
  if (id < 0) return;  // the window is closing: nothing was opened
  auto connection = std::make_shared<QMetaObject::Connection>();
  // Bound to the window, so a window that goes first takes the wait with it.
  *connection = QObject::connect(window, &DialogService::alertChanged, window,
                                 [window, id, connection, closed = std::move(closed)] {
                                   if (dialogOpen(*window, id)) return;
                                   QObject::disconnect(*connection);
                                   // A turn later: never inside the tap that closed it.
                                   if (closed) QMetaObject::invokeMethod(window, closed, Qt::QueuedConnection);
                                 });
}

void WindowTerminalPageDialogs::showReloadPOS() {
  if (m_window) m_window->showReloadPOS();
}

void WindowTerminalPageDialogs::dismiss() {
  if (m_window) m_window->dismissBusy();
}

}  // namespace kelth
