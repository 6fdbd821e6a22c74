/*
 * Turns a tender's type, notes and numbers into two display texts: a short label by kind and a
 * fuller name with details. Both compare the type with exact lower-case strings, so other
 * spellings fall through to the default. The fuller name takes its base label from
 * PaymentConstants.
 */
#include "records/payment/payment_detail.h"

#include "core/constants/payment_constants.h"
#include "core/format/double_extension.h"
#include "core/format/string_extension.h"
#include "core/math_utils.h"
#include "core/record_define.h"

namespace kelth {

namespace {

std::string withNote(const std::string& label, const std::string& note) {
  return note.empty() ? label : label + " - " + note;
}

}  // namespace

std::string PaymentDetail::getCapitalizedPaymentType() const {
  if (paymentType == "cash") return "Cash";
  if (paymentType == "credit") return "Credit Card";
  if (paymentType == "gift card") return "Gift Card";
  if (paymentType == "coupon") return "Coupon";
  if (paymentType == "house comp") return "House Comp";
  // The note alone is the label here, so an empty note gives an empty text; getPaymentName falls
  // back to its base label instead.
  if (paymentType == "third party account") return paymentTypeNote;
  if (paymentType == "membership") return "Membership";
  if (paymentType == "citcon") return "Citcon";
  if (paymentType == "voucher") return "Voucher";
  if (paymentType == "certificate") return "Certificate";
  if (paymentType == "house account") return "House Account";
  return "Payment";
}

std::string PaymentDetail::getPaymentName() const {
  const std::string label = PaymentConstants::getPaymentString(paymentType);
  if (paymentType == "credit") {
    // Online and QR card payments carry a marker, not a card name.
    std::string text = paymentTypeNote;
    if (text == "Online Order" || text == "QR Order") text.clear();
    // Note "Visa" with number "1234" gives "Visa 1234"; after a cleared "QR Order" only "1234" is
    // left.
    if (!cardNumber.empty()) text = text.empty() ? cardNumber : text + " " + cardNumber;
    // An EBT tender goes out without the "Credit Card" prefix, and as an empty text when there is
    // neither note nor number.
    if (NullableStringExtension::isNotNullOrEmpty(eBTType)) return text;
    return withNote("Credit Card", text);
  }
  if (paymentType == "gift card") {
    // The note, not the number, decides whether the digits are shown.
    if (note.empty()) return "Gift Card";
    return "Gift Card - " + StringExtension::last(giftCardNumber, 4);
  }
  if (paymentType == "coupon") {
    // The negated test also catches a NaN rate, which "rate <= 0" would let through.
    if (!(rate > 0) || NullableStringExtension::isNullOrEmpty(couponType)) return "Coupon";
    // A percent rate is a fraction: 0.15 is scaled to 15 before formatting. Any other coupon type
    // is shown as money.
    if (*couponType == "percent")
      return "Coupon - " + formatDouble(DoubleExtension::roundToPrecision(rate * 100)) + "%";
    return "Coupon - " + MathUtils::currencyFormat(rate);
  }
  if (paymentType == "house comp" || paymentType == "citcon" || paymentType == "membership" ||
      paymentType == "house account")
    return withNote(label, paymentTypeNote);
  // The note replaces the label for these kinds instead of following it.
  if (paymentType == "third party account" || paymentType == "certificate" || paymentType == "voucher")
    return paymentTypeNote.empty() ? label : paymentTypeNote;
  return label;
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(PaymentDetail)
}  // namespace kelth

KELTH_RECORD_VECTOR_DEFINE(kelth::PaymentDetail)
