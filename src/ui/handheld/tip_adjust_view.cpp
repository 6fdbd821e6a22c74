/*
 * Works out the tip for one order from a preset or a keyed entry and reports it once through
 * closed. populateTips sets the base that a percentage entry is multiplied by; until it has run,
 * such an entry comes to 0.
 */
#include "ui/handheld/tip_adjust_view.h"

#include <QLocale>

#include "core/math_utils.h"
#include "records/order/order.h"
#include "ui/controls/money_text.h"
#include "ui/controls/number_keys.h"

namespace kelth::handheld {

namespace {
constexpr std::int64_t kMaxPercent = 100;
}  // namespace

// With subtotal 50, discount 5 and tax 4 the base is 45 before tax, else 49.
double tipBase(const Order& order, const TipsSetting& tips) {
  double base = order.subtotalAmount - order.orderDiscountAmount;
  if (!tips.isTipBeforeTax) base += order.totalTaxAmount;
  return base;
}

QString tipPercentText(double percent) {
  QString text = QString::number(percent, 'g', QLocale::FloatingPointShortest);
  // Text in exponent form is left alone, since ".0" after the exponent would spoil the number.
  if (!text.contains('.') && !text.contains('e')) text += QStringLiteral(".0");
  return text + QStringLiteral(" %");
}

TipAdjustController::TipAdjustController(std::shared_ptr<const Order> order, std::optional<TipsSetting> tips,
                                         QObject* parent)
    : QObject(parent), m_order(std::move(order)), m_tips(std::move(tips)) {}

void TipAdjustController::populateTips() {
  m_presets.clear();
  // Cleared first, so a missing order or setting leaves base 0 and no presets.
  m_base = 0;
  if (m_order && m_tips) {
    m_base = tipBase(*m_order, *m_tips);
    m_presets = PrintUtils::populateTips(*m_order, *m_tips);
  }
  Q_EMIT presetsChanged();
}

QVariantList TipAdjustController::presetButtons() const {
  QVariantList out;
  for (const TipSelection& p : m_presets) {
    out << QVariantMap{{"percent", p.percentage ? tipPercentText(*p.percentage) : QString()},
                       {"amount", currencyText(p.amount)}};
  }
  return out;
}

QString TipAdjustController::entryText() const {
  if (m_amountMode) return QString::fromStdString(m_entry.text());
  return QString::number(m_entry.units()) + QStringLiteral(" %");
}

double TipAdjustController::entryValue() const {
  // Amounts are held in cents: 1250 units give 12.5.
  return m_amountMode ? double(m_entry.units()) / 100.0 : double(m_entry.units());
}

void TipAdjustController::switchMode() {
  m_amountMode = !m_amountMode;
  // Units change meaning with the mode, so 15 percent must not carry over as 0.15.
  m_entry = m_amountMode ? NumberEntry::cents() : NumberEntry::whole();
  Q_EMIT entryChanged();
}

void TipAdjustController::press(const QVariantMap& key) {
  const VirtualNumberKey k = keyFromVariant(key);
  if (!k.isCharacter() && !k.isAction(VirtualNumberKey::Action::Backspace)) return;
  m_entry.press(k);
  // Capped after the key is taken: 15 followed by 0 makes 150, which becomes 100.
  if (!m_amountMode && m_entry.units() > kMaxPercent) m_entry.setText(std::to_string(kMaxPercent));
  Q_EMIT entryChanged();
}

void TipAdjustController::tipButtonOnClicked(int index) {
  if (index < 0 || index >= int(m_presets.size())) return;
  close(m_presets[std::size_t(index)].amount);
}

void TipAdjustController::doneOnClicked() {
  const double number = entryValue();
  // With base 45, an entry of 15 percent gives 6.75.
  close(m_amountMode ? number : MathUtils::roundDouble(m_base * number / 100.0));
}

void TipAdjustController::close(double amount) {
  // One answer: the dialog is closing.
  if (m_result) return;
  // Stored before the signal, so a slot that calls back in finds the answer already given.
  m_result = amount;
  Q_EMIT closed(amount);
}

}  // namespace kelth::handheld
