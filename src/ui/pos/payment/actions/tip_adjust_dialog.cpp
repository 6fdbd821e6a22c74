/*
 * Collects one tip answer for a staff dialog, from typed digits or from a preset, and hands it
 * back to an awaiting caller. The constructor picks the starting mode and tab, and key presses
 * then change a single integer entry whose unit depends on the mode. Typing and presets meet in
 * finish(), which stores the result and emits the signal that closes the dialog. Once a result is
 * stored the input and tab methods do nothing. askTipAdjust() owns the controller for the whole
 * exchange and reads the result after the dialog has closed.
 */
#include "ui/pos/payment/actions/tip_adjust_dialog.h"

#include <QVariantMap>

#include "core/math_utils.h"
#include "ui/controls/body_dialogs.h"
#include "core/translations.h"
#include "records/org/tips_setting.h"

namespace kelth {

namespace {

QString tipMoney(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

// 15 gives "15.0%", 12.5 "12.5%": at least one decimal.
QString percentLabel(double percent) {
  QString s = QString::number(percent, 'g', 15);
  // 'g' drops trailing zeros, so a whole number arrives without a point. Exponent forms such as
  // 1e+15 are left alone, since ".0" after the exponent would not be a number.
  if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
  return s + QLatin1Char('%');
}

}  // namespace

TipAdjustDialogController::TipAdjustDialogController(TipAdjustInputs inputs, std::optional<TipsSetting> tips,
                                                     std::shared_ptr<const Translator> translator, QObject* parent)
    : QObject(parent),
      m_inputs(std::move(inputs)),
      m_tenders(m_inputs.cardTenders.value_or(std::vector<PaymentDetail>{})),
      m_tips(tips ? std::make_unique<TipsSetting>(*tips) : nullptr),
      m_translator(std::move(translator)) {
  const double threshold = m_tips ? m_tips->tipsThreshold : 0.0;
  // With no mode given, a base of 8 under a threshold of 10 opens in amount entry, while a base of
  // exactly 10 opens in percent. presets() makes the same strict comparison.
  m_amountMode = m_inputs.amountEntry.value_or(m_inputs.baseAmount < threshold);
  if (!m_tenders.empty()) {
    m_cashTab = false;
    m_reference = m_tenders.front().posReferenceNumber;
  }
}

TipAdjustDialogController::~TipAdjustDialogController() = default;

QString TipAdjustDialogController::text(const char* key) const {
  return m_translator ? QString::fromStdString(m_translator->tr(key)) : QString::fromLatin1(key);
}

QString TipAdjustDialogController::modeText() const {
  return text(m_amountMode ? "amount" : "percent") + QStringLiteral(" \u25BC");
}

QString TipAdjustDialogController::entryText() const {
  // In amount mode the entry counts cents, so 1234 shows as 12.34; in percent mode it is a whole
  // percentage.
  if (m_amountMode) return tipMoney(double(m_entry) / 100.0);
  return QString::number(m_entry) + QLatin1Char('%');
}

std::vector<TipAdjustDialogController::Preset> TipAdjustDialogController::presets() const {
  std::vector<Preset> out;
  if (!m_tips) return out;
  const TipsSetting& t = *m_tips;
  const double base = m_inputs.baseAmount;
  // Depends on the base alone, not on m_amountMode, so flipMode() leaves the presets as they are.
  if (t.tipsThreshold > base) {
    const double amounts[] = {t.tip1Amt, t.tip2Amt, t.tip3Amt, t.tip4Amt};
    // The label keeps the slot's number: with tip2Amt at 0 the list reads Tip 1, Tip 3, Tip 4, and
    // index 1 means Tip 3.
    for (int i = 0; i < 4; ++i)
      if (amounts[i] > 0) out.push_back({QStringLiteral("Tip %1").arg(i + 1), MathUtils::roundDouble(amounts[i])});
  } else {
    // 18 percent of 42.50 gives a preset of 7.65.
    for (double p : {t.tip1Perc, t.tip2Perc, t.tip3Perc, t.tip4Perc})
      if (p > 0) out.push_back({percentLabel(p), MathUtils::roundDouble(base * p / 100.0)});
  }
  return out;
}

QVariantList TipAdjustDialogController::getSuggestions() const {
  QVariantList out;
  for (const Preset& p : presets()) out.push_back(QVariantMap{{"label", p.label}, {"valueText", tipMoney(p.value)}});
  return out;
}

// Built from the same presets() as getSuggestions(), so a position in one list is the same preset
// in the other.
std::vector<double> TipAdjustDialogController::suggestionValues() const {
  std::vector<double> out;
  for (const Preset& p : presets()) out.push_back(p.value);
  return out;
}

QVariantList TipAdjustDialogController::cards() const {
  QVariantList out;
  for (const PaymentDetail& p : m_tenders)
    out.push_back(QVariantMap{{"numberText", QStringLiteral("XXXX") + QString::fromStdString(p.cardNumber)},
                              {"paidText", text("paid") + QLatin1Char(' ') + tipMoney(p.paidAmount)},
                              {"tipsText", text("tips") + QLatin1Char(' ') + tipMoney(p.tipsAmount)},
                              {"chosen", m_reference && *m_reference == p.posReferenceNumber}});
  return out;
}

void TipAdjustDialogController::inputNumber(const QString& keyText) {
  if (m_result) return;
  // The key's digits before any ".": "7" one digit, "00" two zeros.
  const QString digits = keyText.section(QLatin1Char('.'), 0, 0);
  // Digits are appended on the right: "5" then "00" makes 500. Both caps apply after each digit,
  // so a long key text cannot overflow the entry; in percent mode 15 followed by 0 becomes 150 and
  // is held at 100.
  for (const QChar c : digits) {
    if (!c.isDigit()) continue;
    m_typed = true;
    m_entry = m_entry * 10 + c.digitValue();
    if (m_entry > kMaxEntry) {
      m_entry = kMaxEntry;
      break;
    }
    if (!m_amountMode && m_entry > kMaxPercent) m_entry = kMaxPercent;
  }
  emit stateChanged();
}

void TipAdjustDialogController::deleteNumber() {
  if (m_result) return;
  m_entry /= 10;
  // Deleted down to nothing: as if nothing was typed.
  if (m_entry == 0) m_typed = false;
  emit stateChanged();
}

void TipAdjustDialogController::flipMode() {
  if (m_result) return;
  m_amountMode = !m_amountMode;
  // The same number means different things in the two modes (500 is 5.00 or 500 percent), so it is
  // not carried over.
  m_entry = 0;
  m_typed = false;
  emit stateChanged();
}

void TipAdjustDialogController::chooseCashTab() {
  if (m_result || m_tenders.empty()) return;
  m_cashTab = true;
  m_reference.reset();
  emit stateChanged();
}

void TipAdjustDialogController::chooseCardTab() {
  if (m_result || m_tenders.empty()) return;
  m_cashTab = false;
  m_reference = m_tenders.front().posReferenceNumber;
  emit stateChanged();
}

void TipAdjustDialogController::chooseCard(int index) {
  if (m_result || m_cashTab || index < 0 || index >= int(m_tenders.size())) return;
  m_reference = m_tenders[std::size_t(index)].posReferenceNumber;
  emit stateChanged();
}

void TipAdjustDialogController::confirm() {
  if (!m_typed) return;
  // An entry of 15 on a base of 40 gives 0.15 * 40 = 6.00 in percent mode, and 0.15 in amount
  // mode.
  const double factor = m_amountMode ? 1.0 : m_inputs.baseAmount;
  finish(double(m_entry) / 100.0 * factor);
}

void TipAdjustDialogController::pickSuggestion(int index) {
  const std::vector<double> values = suggestionValues();
  if (index < 0 || index >= int(values.size())) return;
  finish(values[std::size_t(index)]);
}

void TipAdjustDialogController::finish(double tip) {
  // The first answer wins. m_result is set before the signal because the signal closes the dialog
  // and the waiting caller then reads it.
  if (m_result) return;
  m_result = TipAdjustDialogResult{MathUtils::roundDouble(tip), m_cashTab ? std::nullopt : m_reference};
  emit finished();
}

QCoro::Task<std::optional<TipAdjustDialogResult>> askTipAdjust(BodyDialogs& dialogs, TipAdjustInputs inputs,
                                                               std::optional<TipsSetting> tips,
                                                               std::shared_ptr<const Translator> translator,
                                                               bool barrierDismissible) {
  // The dialog's properties carry only a raw pointer, so this coroutine must keep the controller
  // alive until the wait below ends.
  auto dialog = std::make_unique<TipAdjustDialogController>(std::move(inputs), std::move(tips), std::move(translator));
  BodyDialog d;
  d.body = QStringLiteral("Pos/payment/TipAdjustDialog.qml");
  d.properties = {{"controller", QVariant::fromValue<QObject*>(dialog.get())}};
  d.barrierDismissible = barrierDismissible;
  OpenedDialog opened = dialogs.open(std::move(d));
  // Connected after open(), which supplies the handle. A close by any other route leaves result()
  // empty.
  QObject::connect(dialog.get(), &TipAdjustDialogController::finished, dialog.get(),
                   [handle = opened.handle] { handle.close(true); });
  co_await opened;
  co_return dialog->result();
}

}  // namespace kelth
