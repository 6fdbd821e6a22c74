/*
 * Holds a list of type strings and at most one selection, and builds fresh rows with labels and
 * selected flags each time they are read.
 */
#include "ui/pos/order_column/choice_controller.h"

#include "core/constants/order_constants.h"
#include "core/translations.h"

namespace kelth {

ChoiceController::ChoiceController(Kind kind, QStringList types, std::shared_ptr<const Translator> translator,
                                   QObject* parent)
    : QObject(parent), m_kind(kind), m_types(std::move(types)), m_translator(std::move(translator)) {}

QString ChoiceController::label(const QString& type) const {
  // Table types skip translation: "booth" reads "Booth", and the letters after the first stay as
  // given.
  if (m_kind == Kind::TableTypes) return type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
  if (!m_translator) return type;
  return QString::fromStdString(OrderConstants::translateOrderType(type.toStdString(), true, *m_translator));
}

QVariantList ChoiceController::choices() const {
  QVariantList out;
  for (const QString& t : m_types)
    out.push_back(QVariantMap{{"value", t}, {"label", label(t)}, {"selected", t == m_selected}});
  return out;
}

void ChoiceController::select(const QString& value) {
  // Values outside m_types are dropped, so a selection is always one of the offered types;
  // repeating the current one emits nothing.
  if (!m_types.contains(value) || value == m_selected) return;
  m_selected = value;
  emit selectionChanged();
}

QVariant ChoiceController::accept() const {
  if (m_kind == Kind::OrderTypes && m_selected.isEmpty()) return {};
  return m_selected;
}

}  // namespace kelth
