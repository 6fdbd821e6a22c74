/*
 * Tracks the window's active focus item and, while it is an editable text field, turns changes of
 * the keyboard's text into key events for it. focusMoved() picks the target and points the sink at
 * it; FocusKeySink::setText() then compares the wanted text with the field's and sends the
 * difference. Without a field the sink reads as empty and ignores writes.
 */
#include "ui/controls/focus_keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace kelth {

void FocusKeySink::point(QQuickWindow* window, QQuickItem* field) {
  m_window = window;
  m_field = field;
}

QString FocusKeySink::text() const { return m_field ? m_field->property("text").toString() : QString(); }

void FocusKeySink::key(int code, const QString& text) {
  if (!m_window) return;
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QCoreApplication::sendEvent(m_window, &press);
  QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
  QCoreApplication::sendEvent(m_window, &release);
}

// Only a longer or shorter form of the present text is typed: with "12" in the field, "123" sends
// one key "3", "1" sends one Backspace, and "92" sends nothing.
void FocusKeySink::setText(const QString& wanted) {
  // Key events go to the window, which hands them to its active focus item, so without this check
  // they could land in another field.
  if (!m_field || !m_window || m_window->activeFocusItem() != m_field) return;
  const QString now = text();
  // The keys append, as the on-screen keyboard always does.
  if (m_field->property("cursorPosition").isValid()) m_field->setProperty("cursorPosition", int(now.size()));
  if (wanted.startsWith(now)) {
    for (const QChar c : wanted.mid(now.size())) key(c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c));
  } else if (now.startsWith(wanted)) {
    for (qsizetype i = wanted.size(); i < now.size(); ++i) key(Qt::Key_Backspace, QString());
  }
}

FocusKeyboard::FocusKeyboard(QObject* parent) : QObject(parent), m_sink(new FocusKeySink(this)) {}

bool FocusKeyboard::platformHasOne() {
#ifdef Q_OS_WIN
  return true;
#else
  return false;
#endif
}

void FocusKeyboard::follow(QQuickWindow* window) {
  if (m_window) disconnect(m_window, nullptr, this, nullptr);
  m_window = window;
  if (window) connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusKeyboard::focusMoved);
  // The new window may already have a focused field, which no signal will announce.
  focusMoved();
}

QObject* FocusKeyboard::target() const { return m_target.data(); }

bool FocusKeyboard::typesInto(const QQuickItem* item) {
  if (!item || !item->isEnabled() || !item->isVisible()) return false;
  if (!item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit")) return false;
  return !item->property("readOnly").toBool();
}

bool FocusKeyboard::asksDigits(const QQuickItem* item) {
  if (!item) return false;
  const int hints = item->property("inputMethodHints").toInt();
  return (hints & (Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly | Qt::ImhDialableCharactersOnly)) != 0;
}

void FocusKeyboard::focusMoved() {
  QQuickItem* item = m_window ? m_window->activeFocusItem() : nullptr;
  QQuickItem* target = typesInto(item) ? item : nullptr;
  const bool numeric = asksDigits(target);
  if (target == m_target.data() && numeric == m_numeric) return;
  m_target = target;
  m_numeric = numeric;
  m_sink->point(m_window, target);
  Q_EMIT changed();
}

void FocusKeyboard::hide() {
  // Losing the focus normally runs focusMoved() at once, which clears the target; the block below
  // covers a target that is still set.
  if (QQuickItem* item = m_target.data()) item->setFocus(false);
  if (m_target) {
    m_target = nullptr;
    m_sink->point(m_window, nullptr);
    Q_EMIT changed();
  }
}

}  // namespace kelth
