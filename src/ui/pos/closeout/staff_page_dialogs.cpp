/*
 * Forwards alerts, questions and body dialogs to the window's two hosts. Either may be null: an
 * alert is then skipped, and a question or dialog yields none without waiting.
 */
#include "ui/pos/closeout/staff_page_dialogs.h"

#include "ui/controls/dialog_service.h"

namespace kelth {

void WindowStaffPageDialogs::showFailedAlert(const QString& text) {
  if (m_alerts) m_alerts->showFailedAlert(text);
}

void WindowStaffPageDialogs::showInfoAlert(const QString& text) {
  if (m_alerts) m_alerts->showInfoAlert(text);
}

void WindowStaffPageDialogs::showSuccessAlert(const QString& text) {
  if (m_alerts) m_alerts->showSuccessAlert(text);
}

// The texts are taken by value, so the coroutine owns them until they are moved on to the host.
QCoro::Task<std::optional<bool>> WindowStaffPageDialogs::ask(QString title, QString text) {
  if (!m_alerts) co_return std::nullopt;
  co_return co_await m_alerts->confirmDialog(std::move(title), std::move(text), false);
}

QCoro::Task<std::optional<QVariant>> WindowStaffPageDialogs::open(BodyDialog dialog) {
  if (!m_bodies) co_return std::nullopt;
  co_return co_await m_bodies->open(std::move(dialog));
}

}  // namespace kelth
