/*
 * Turns the branch's settings into an ordered list of receipt kinds, and checks or formats what a
 * guest types as e-mail or phone. Nothing is kept between calls but the compiled e-mail pattern.
 */
#include "ui/controls/guest_contact.h"

#include <QRegularExpression>

#include "records/settings/self_order_setting.h"
#include "ui/controls/number_entry.h"

namespace kelth {

QStringList offeredReceiptKinds(const SelfOrderSetting* settings) {
  bool offered[3] = {false, false, false};  // print, text, e-mail
  if (settings) {
    for (const Json& entry : settings->receiptOptions) {
      if (!entry.is_object()) continue;
      const Json& option = entry.value("receiptOption", Json());
      if (!option.is_number_integer()) continue;
      const auto value = option.get<std::int64_t>();
      // The number is used as an array index, so others are dropped; entries 2, 0, 2 give "email",
      // "print".
      if (value >= 0 && value <= 2) offered[value] = true;
    }
  }
  QStringList kinds;
  if (offered[1]) kinds << QStringLiteral("text");
  if (offered[2]) kinds << QStringLiteral("email");
  if (offered[0]) kinds << QStringLiteral("print");
  return kinds;
}

// Each separator needs a word character after it: before the at sign "a.b" passes and "a..b" does
// not.
bool emailMatches(const QString& text) {
  // Without the Unicode option \w is ASCII only.
  static const QRegularExpression pattern(QStringLiteral(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)"));
  return pattern.match(text).hasMatch();
}

QString receiptEmailCheck(const QString& text) {
  // Tested first, since the pattern refuses the empty text too and would give the other key.
  if (text.isEmpty()) return QStringLiteral("receiptEmail.emailNull");
  if (!emailMatches(text)) return QStringLiteral("receiptEmail.emailCheck");
  return {};
}

QString maskedPhone(const QString& typed) {
  NumberEntry entry = NumberEntry::mask("###-###-####");
  // Only ASCII digits are passed on, so narrowing them to char loses nothing.
  for (const QChar c : typed) {
    if (c >= '0' && c <= '9') entry.type(std::string(1, char(c.unicode())));
  }
  return QString::fromStdString(entry.text());
}

QString phoneDigits(const QString& text) { return QString(text).remove('-'); }

}  // namespace kelth
