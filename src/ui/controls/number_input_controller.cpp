/*
 * Keeps the number page's properties, swaps in a new field when the type changes before the page
 * is shown, and hands the finished entry over on confirm.
 */
#include "ui/controls/number_input_controller.h"

namespace kelth {

NumberInputController::NumberInputController(QObject* parent) : QObject(parent) {}

void NumberInputController::setTitle(const QString& title) {
  if (title == m_title) return;
  m_title = title;
  Q_EMIT titleChanged();
}

void NumberInputController::setNumberType(Type type) {
  if (type == m_type || m_shown) return;
  m_type = type;
  // The cast goes by position, so Type and NumberType must list their constants in the same order.
  m_field.reset(NumberEntry::forType(static_cast<NumberType>(type)));
  Q_EMIT numberTypeChanged();
}

static_assert(int(NumberInputController::Other) == int(NumberType::Other), "Type follows NumberType");

void NumberInputController::setPosMode(const QString& mode) {
  if (mode == m_posMode) return;
  m_posMode = mode;
  Q_EMIT posModeChanged();
}

QVariantList NumberInputController::rows() const { return layoutToVariant(keyLayout(KeypadKind::NumberInput)); }

void NumberInputController::confirm() {
  // Stored before the signal, so a slot that reads result() already finds this entry.
  m_result = m_field.entry();
  Q_EMIT confirmed(m_field.text(), m_field.value());
}

}  // namespace kelth
