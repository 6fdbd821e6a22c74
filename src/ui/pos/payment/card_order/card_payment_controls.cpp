/*
 * Maps payment types to tender words and rights, works out quick cash amounts, and keeps the
 * coupon entry's value. The entry holds one whole number, read as percent or cents by its mode,
 * and signals each edit through changed. Both its keys and the page's keypad go through keyDigits.
 */
#include "ui/pos/payment/card_order/card_payment_controls.h"

#include <algorithm>
#include <cmath>

#include "core/math_utils.h"
#include "records/payment/payment_type_sort.h"

namespace kelth {

QString cardTenderWord(std::int64_t typeId) {
  switch (typeId) {
    case 2: return QStringLiteral("voucher");
    case 3: return QStringLiteral("credit");
    case 4: return QStringLiteral("certificate");
    case 5: return QStringLiteral("gift card");
    case 6: return QStringLiteral("coupon");
    case 7: return QStringLiteral("house comp");
    case 8: return QStringLiteral("third party account");
    case 9: return QStringLiteral("membership");
    case 10: return QStringLiteral("house account");
    case 11: return QStringLiteral("citcon");
    case 12: return QStringLiteral("ebt");
    default: return QStringLiteral("cash");
  }
}

// Voucher, certificate, house account and ebt have no entry here, so they give 0, which the page
// takes as nothing to run.
int cardTenderTypeId(const QString& word) {
  static const std::pair<const char*, int> kIds[] = {
      {"cash", 1},       {"credit", 3},     {"gift card", 5},           {"coupon", 6},
      {"house comp", 7}, {"membership", 9}, {"third party account", 8}, {"citcon", 11}};
  for (const auto& [w, id] : kIds)
    if (word == QLatin1String(w)) return id;
  return 0;
}

std::vector<CardTenderButton> cardTenderButtons(const std::vector<std::shared_ptr<PaymentTypeSort>>& types) {
  std::vector<std::shared_ptr<PaymentTypeSort>> sorted;
  for (const auto& t : types)
    if (t && t->typeID != 2 && t->typeID != 4 && t->typeID != 10 && t->typeID != 12) sorted.push_back(t);
  // Stable, so types with an equal index keep the order they came in.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
  std::vector<CardTenderButton> out;
  for (const auto& t : sorted) {
    bool ok = false;
    // The text is read as hexadecimal: "f3d1" gives 62417. Text that does not parse gives 0, no
    // glyph.
    const uint code = QString::fromStdString(t->unicode).toUInt(&ok, 16);
    out.push_back({QString::fromStdString(t->name), ok ? int(code) : 0, cardTenderWord(t->typeID)});
  }
  return out;
}

std::vector<double> cardQuickCashAmounts(double balance) {
  // Rounded to cents first, so that a floating-point trace above 20.00 does not lift the base to
  // 21.
  const double base = std::ceil(MathUtils::fromCents(MathUtils::toCents(balance)));
  std::vector<double> out;
  for (int denomination : {1, 5, 10, 20, 50, 100}) {
    const double times = std::max(1.0, std::ceil(base / denomination));
    const double amount = denomination * times;
    // A balance of 23.40 has base 24 and gives 24, 25, 30, 40, 50; the 100 falls to the limit of
    // five. A balance of 100 gives just 100, as repeats are not greater than the last.
    if (amount > (out.empty() ? 0.0 : out.back()) && out.size() < 5) out.push_back(amount);
  }
  return out;
}

std::vector<int> keyDigits(const QString& keyText) {
  QString digits;
  for (QChar c : keyText)
    if (c.isDigit()) digits += c;
  bool ok = false;
  const int value = digits.toInt(&ok);
  // A "00" key gives two zeros, so it moves the amount two places.
  return std::vector<int>(static_cast<std::size_t>(keyText.size()), ok ? value : 0);
}

// ---- the coupon entry

QString CardCouponEntry::entryText() const {
  if (m_percentage) return QString::number(m_value) + QLatin1Char('%');
  return QString::fromStdString(MathUtils::currencyFormat(MathUtils::fromCents(m_value)));
}

QVariantList CardCouponEntry::suggestions() const {
  QVariantList out;
  for (int s : {5, 10, 15, 20, 25, 30, 35, 40}) {
    const QString label = m_percentage ? QString::number(s) + QLatin1Char('%')
                                       : QString::fromStdString(MathUtils::currencyFormat(s));
    out.push_back(QVariantMap{{"label", label}, {"value", s}});
  }
  return out;
}

void CardCouponEntry::setPercentage(bool percentage) {
  m_percentage = percentage;
  // The number would change its meaning with the mode, 15 percent becoming 15 cents, so it starts
  // again at 0.
  m_value = 0;
  emit changed();
}

void CardCouponEntry::suggest(int suggestion) {
  // 15 is stored as 15 in percent mode and as 1500 cents in amount mode.
  m_value = m_percentage ? suggestion : std::int64_t(suggestion) * 100;
  emit changed();
}

void CardCouponEntry::key(const QString& keyText) {
  for (int digit : keyDigits(keyText)) {
    // Past the stop the value stays there and the rest of the key is dropped.
    if (m_value > (kMaxEntry - digit) / 10) {
      m_value = kMaxEntry;
      break;
    }
    m_value = m_value * 10 + digit;
  }
  // Typing 1, 2, 3 goes 1, 12, then 123 cut to 99.
  if (m_percentage && m_value > kMaxPercent) m_value = kMaxPercent;
  emit changed();
}

void CardCouponEntry::backspace() {
  m_value /= 10;
  emit changed();
}

CouponPaymentResponse CardCouponEntry::result() const {
  // Both modes divide by 100: 15 percent is handed on as 0.15, and 1500 cents as 15.00.
  return CouponPaymentResponse{m_percentage, MathUtils::fromCents(m_value)};
}

void CardCouponEntry::enter() {
  const CouponPaymentResponse r = result();
  emit entered(r.isPercentage, r.value);
}

void CardCouponEntry::reset() {
  m_percentage = true;
  m_value = 0;
  emit changed();
}

}  // namespace kelth
