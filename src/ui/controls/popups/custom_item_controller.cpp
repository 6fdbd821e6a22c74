/*
 * Keeps the name and the amount being edited, and decides whether confirming may close the dialog.
 * Edits arrive through the two setters, each announcing its change. Confirming first brings the
 * refusal text up to date, and only with none left does it emit the result.
 */
#include "ui/controls/popups/custom_item_controller.h"

#include "core/math_utils.h"
#include "core/translations.h"

namespace kelth {

namespace {
QString customItemText(const Translator* t, const std::string& key) {
  return t ? QString::fromStdString(t->tr(key)) : QString::fromStdString(key);
}
}  // namespace

CustomItemViewController::CustomItemViewController(const Translator* translator, std::string title, std::string label,
                                                   std::optional<std::string> note, std::optional<double> amount,
                                                   QObject* parent)
    : QObject(parent),
      m_title(customItemText(translator, title)),
      m_label(customItemText(translator, label)),
      m_confirm(customItemText(translator, "confirm")),
      m_text(QString::fromStdString(note.value_or(""))),
      m_showAmount(amount && *amount >= 0),
      m_priceRefusal(customItemText(translator, "customItem.priceRequired")) {
  // The entry takes digits read as hundredths, so the amount goes in as whole cents: 12.5 becomes
  // "1250".
  if (m_showAmount) m_amount.setText(std::to_string(MathUtils::toCents(*amount)));
}

void CustomItemViewController::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  Q_EMIT textChanged();
}

void CustomItemViewController::setAmountText(const QString& text) {
  m_amount.setText(text.toStdString());
  Q_EMIT amountChanged();
}

void CustomItemViewController::confirm() {
  // A hidden amount field reads as 0, so a required price is refused then too.
  const QString refusal = m_priceRequired && !(amount() > 0) ? m_priceRefusal : QString();
  // An earlier refusal is cleared here before the result goes out.
  if (refusal != m_refusal) {
    m_refusal = refusal;
    Q_EMIT refusalChanged();
  }
  if (!refusal.isEmpty()) return;
  Q_EMIT finished(QVariantMap{{"name", m_text}, {"amount", amount()}});
}

}  // namespace kelth
