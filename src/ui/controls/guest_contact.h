#pragma once

// What the guest front ends' receipt and member pages share: the receipt
// kinds a branch offers, the e-mail pattern and the phone mask.

#include <QString>
#include <QStringList>

namespace kelth {

struct SelfOrderSetting;

// The receipt kinds of the self-order settings' "receiptOptions", in the
// order of their buttons: "text", "email", "print" (each once, whatever the
// entries' order and repetition).
QStringList offeredReceiptKinds(const SelfOrderSetting* settings);

// The whole text is an address: runs of ASCII word characters joined singly
// by "-", "+" or "." before the at sign, by "-" or "." after it, with a dot
// before the last part. The empty text does not match.
bool emailMatches(const QString& text);
// The receipt e-mail field's check: "receiptEmail.emailNull",
// "receiptEmail.emailCheck", or empty when the address is valid.
QString receiptEmailCheck(const QString& text);

// Typed text in the phone field's mask "###-###-####": the digits laid into
// it, its dashes inserted; "-" and "," pass the filter but only the digits
// count, and a digit beyond the mask is refused.
QString maskedPhone(const QString& typed);
// The phone text without its dashes.
QString phoneDigits(const QString& text);

}  // namespace kelth
