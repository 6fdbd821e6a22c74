/*
 * Builds the request texts for a Dejavoo card terminal and reads its replies into payment
 * responses. Builders that take a whole request pass it through one gate, which refuses an empty
 * or unusual reference and amounts that are not finite, and then join the elements in a fixed
 * order. The reply readers first replace what is not UTF-8, then pick values out by plain text
 * search and not with an XML parser. Nothing is kept between calls, so they can be made in any
 * order.
 */
#include "payments/dejavoo/dejavoo_utils.h"

#include <charconv>
#include <cmath>

#include "core/record.h"
#include "payments/terminal_text.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {

namespace {

constexpr const char* kPort = "8443";

// The text goes in as it stands, so escaping is up to the caller. The 5 counts the brackets and
// the slash: the name Tip with the text 1.00 takes 6 + 4 + 5 = 15 characters.
std::string element(std::string_view name, std::string_view text) {
  std::string out;
  out.reserve(name.size() * 2 + text.size() + 5);
  out += '<';
  out += name;
  out += '>';
  out += text;
  out += "</";
  out += name;
  out += '>';
  return out;
}

// The inserted texts are checked to need none of this today; it keeps a
// later caller from writing markup by accident.
std::string xmlEscaped(std::string_view text) {
  // Each input character is looked at once, so the ampersand that begins an inserted entity is not
  // itself escaped again.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// A missing tip passes; a tip that is infinite or not a number fails the request just as such an
// amount does.
bool finite(const PaymentTerminalRequest& request) {
  return std::isfinite(request.amount) && (!request.tip || std::isfinite(*request.tip));
}

// The request's reference, when it may be sent.
std::optional<std::string> referenceOf(const PaymentTerminalRequest& request) {
  const std::string reference = request.referenceNumber.value_or("");
  // The empty reference needs a test of its own, since isPlainReference finds nothing wrong in it.
  if (reference.empty() || !DejavooUtils::isPlainReference(reference) || !finite(request)) return std::nullopt;
  return xmlEscaped(reference);
}

std::string ebtPaymentType(const PaymentTerminalRequest& request) {
  // Only food, in any letter case, selects the food account; another type or none at all goes out
  // as cash.
  const bool food = request.ebtType && asciiLower(*request.ebtType) == "food";
  return element("PaymentType", food ? "EBT_Food" : "EBT_Cash");
}

const std::string kCredit = element("PaymentType", "Credit");
const std::string kNoReceipt = element("PrintReceipt", "No");
const std::string kNoSignature = element("SigCapture", "No");

// In cents, as the total less the tip of a paid card.
double difference(double total, double part) {
  // Whole cents avoid the residue of binary fractions: 0.3 - 0.1 in doubles is slightly under 0.2,
  // while 30 - 10 cents gives exactly 20.
  const double a = total * 100.0;
  const double b = part * 100.0;
  // 9.0e15 lies just below 2 to the power of 53, up to which a double holds every whole number,
  // and well inside the range of llround. Larger or non-finite figures are subtracted as they are.
  if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a) >= 9.0e15 || std::fabs(b) >= 9.0e15) return total - part;
  return double(std::llround(a) - std::llround(b)) / 100.0;
}

}  // namespace

// Compares with fixed ASCII ranges, so the answer does not depend on the locale, and accented
// letters, spaces and markup characters are refused.
bool DejavooUtils::isPlainReference(std::string_view reference) {
  for (char c : reference) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) return false;
  }
  return true;
}

std::string DejavooUtils::twoDecimals(double amount) {
  // to_chars rounds an exact half to even. A double lies exactly half-way
  // between two cents only when it is an odd number of eighths.
  const double eighths = amount * 8.0;
  // Multiplying by 8 is exact for a double of this size, so only true ties get in here: 0.125
  // gives 1, which is odd, while 0.25 gives 2 and takes the ordinary way below.
  if (std::isfinite(amount) && std::fabs(amount) < 1e12 && eighths == std::floor(eighths) &&
      std::fmod(eighths, 2.0) != 0.0) {
    // llround takes a half away from zero: 0.125 is 12.5 cents and becomes 0.13, where to_chars
    // would write 0.12. The sign is put in front separately, because the whole part of -0.13 is 0
    // and would lose it.
    const long long cents = std::llabs(std::llround(amount * 100.0));
    return std::string(amount < 0 ? "-" : "") + std::to_string(cents / 100) + "." + char('0' + (cents % 100) / 10) +
           char('0' + cents % 10);
  }
  // The largest double has 309 digits before the point; with sign, point and two decimals that
  // makes 313 characters, so the buffer cannot run out.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, amount, std::chars_format::fixed, 2);
  return std::string(buf, res.ptr);
}

std::optional<std::string> DejavooUtils::getSaleString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  // The tip is part of Amount in a sale and is also named by itself: an amount of 20 with a tip of
  // 3 goes out as Amount 23.00.
  const double tip = request.tip.value_or(0.0);
  std::string out = "<request>" + kCredit + element("TransType", "Sale") +
                    element("Amount", twoDecimals(request.amount + tip));
  if (tip > 0) out += element("Tip", formatDouble(tip));
  out += element("RefId", *reference) + element("SigCapture", request.requestSignature ? "Yes" : "No") + kNoReceipt +
         "</request>";
  return out;
}

std::optional<std::string> DejavooUtils::getVoidString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  return "<request>" + kCredit + element("TransType", "Void") + element("Amount", twoDecimals(request.amount)) +
         element("RefId", *reference) + kNoSignature + kNoReceipt + "</request>";
}

// A status query carries no amount, so only the form of the reference is checked and not a whole
// request.
std::optional<std::string> DejavooUtils::getStatusString(std::string_view reference) {
  if (!isPlainReference(reference)) return std::nullopt;
  return "<request>" + kCredit + element("TransType", "Status") + element("RefId", xmlEscaped(reference)) +
         kNoSignature + kNoReceipt + "</request>";
}

std::optional<std::string> DejavooUtils::getReturnString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  return "<request>" + kCredit + element("TransType", "Return") + element("Amount", twoDecimals(request.amount)) +
         element("RefId", *reference) + kNoReceipt + "</request>";
}

// Unlike in a sale, the tip is not added to Amount: an amount of 20 with a tip of 3 goes out as
// 20.00 and 3.00. A missing tip is sent as 0.00 and not left out.
std::optional<std::string> DejavooUtils::getTipAdjustString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  return "<request>" + kCredit + element("TransType", "TipAdjust") + element("Amount", twoDecimals(request.amount)) +
         element("Tip", twoDecimals(request.tip.value_or(0.0))) + element("RefId", *reference) + kNoSignature +
         kNoReceipt + "</request>";
}

// Names no single transaction, so there is no reference to check and the text is always given.
std::string DejavooUtils::getSettleString() {
  return "<request>" + kCredit + element("TransType", "Settle") + kNoReceipt + element("Param", "Force") +
         "</request>";
}

std::string DejavooUtils::getReportString() {
  return "<request>" + element("ReportType", "Summary") + element("TransType", "Report") + "</request>";
}

std::optional<std::string> DejavooUtils::getEbtSaleString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  return "<request>" + ebtPaymentType(request) + element("TransType", "Sale") +
         element("Amount", twoDecimals(request.amount)) + element("RefId", *reference) + kNoReceipt + "</request>";
}

// Sends no amount, yet passes the same gate as the others, so the request still needs a reference
// and finite figures.
std::optional<std::string> DejavooUtils::getEbtBalanceString(const PaymentTerminalRequest& request) {
  const auto reference = referenceOf(request);
  if (!reference) return std::nullopt;
  return "<request>" + ebtPaymentType(request) + element("TransType", "Balance") + element("RefId", *reference) +
         "</request>";
}

// Takes the first opening and the first closing tag of the name. The result is empty when one is
// missing or the closing one comes too early, so a missing element and an empty one look the same
// to callers. Letter case counts, an opening tag with attributes is not found, and entities in the
// value stay as they are.
std::string DejavooUtils::getValueFromXml(std::string_view xml, std::string_view name) {
  const std::string open = "<" + std::string(name) + ">";
  const std::string close = "</" + std::string(name) + ">";
  const size_t start = xml.find(open);
  const size_t end = xml.find(close);
  if (start == std::string_view::npos || end == std::string_view::npos || start + open.size() > end) return {};
  return std::string(xml.substr(start + open.size(), end - start - open.size()));
}

// The value runs up to the next comma or the end of the text: in A=1,B=2 the key B gives 2. A
// missing key gives the empty text.
std::string DejavooUtils::getValueFromExtData(std::string_view extData, std::string_view key) {
  const std::string needle = std::string(key) + "=";
  const size_t at = extData.find(needle);
  if (at == std::string_view::npos) return {};
  const size_t start = at + needle.size();
  const size_t end = extData.find(',', start);
  return std::string(extData.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string DejavooUtils::percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A digit past the end counts as -1, like a wrong one, so a text cut off after %4 is refused
    // and nothing is read beyond it.
    const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) throw DejavooError("a percent escape is malformed");
    // For %41 this is 4 * 16 + 1 = 65, the letter A; the index then skips both digits.
    out += char(high * 16 + low);
    i += 2;
  }
  // Tested on the finished text, because one character may be spread over several escapes, as in
  // %C3%A9.
  if (!isUtf8(out)) throw DejavooError("a percent-encoded text is not UTF-8");
  return out;
}

// Has three ways to end: a response for result code 0, null for another code, and an exception for
// a reply that cannot be read. Callers can thus tell a refused payment from one whose outcome is
// unclear.
std::shared_ptr<PaymentResponse> DejavooUtils::parsePaymentResponse(std::string_view reply,
                                                                    const std::string& terminalAddress,
                                                                    const DateTime& now) {
  const std::string text = utf8OrReplaced(reply);
  // The view now points at the local copy, which lasts until the function returns; the values
  // taken from it are strings of their own.
  reply = text;
  const std::string code = getValueFromXml(reply, "ResultCode");
  if (code.empty()) throw DejavooError("the reply holds no ResultCode");
  if (code != "0") return nullptr;
  const std::string ext = getValueFromXml(reply, "ExtData");
  auto out = std::make_shared<PaymentResponse>();
  out->message = "";
  out->terminalIP = terminalAddress;
  out->terminalPort = kPort;
  out->terminalType = "dejavoo";
  out->transactionTime = now.toLocal().toString();
  out->transactionNumber = getValueFromXml(reply, "TransNum");
  out->cardNum = getValueFromExtData(ext, "AcntLast4");
  out->nameOnCard = percentDecode(getValueFromExtData(ext, "Name"));
  std::string cardType = getValueFromExtData(ext, "CardType");
  const bool ebt = cardType.find("ebt") != std::string::npos;
  if (ebt) {
    // For EBT the type is taken from the PaymentType element instead, with hyphens turned into
    // spaces, so that EBT-Food reads EBT Food.
    cardType = getValueFromXml(reply, "PaymentType");
    for (char& c : cardType)
      if (c == '-') c = ' ';
  }
  out->cardType = cardType;
  const double total = decimalOrZero(getValueFromExtData(ext, "TotalAmt"));
  const double tip = decimalOrZero(getValueFromExtData(ext, "Tip"));
  out->totalAmount = total;
  out->taxAmount = decimalOrZero(getValueFromExtData(ext, "TaxAmount"));
  out->tipAmount = tip;
  // Undoes the sum that getSaleString sends: a total of 23.00 with a tip of 3.00 leaves 20.00.
  out->saleAmount = difference(total, tip);
  out->setTransactionStatus(getValueFromXml(reply, "TransType"));
  out->authCode = getValueFromXml(reply, "AuthCode");
  out->ecrRefNum = getValueFromXml(reply, "RefId");
  out->signature = getValueFromXml(reply, "Sign");
  out->ebtFoodBalance = decimalOrZero(getValueFromExtData(ext, "EBTFSAvailBalance"));
  out->ebtCashBalance = decimalOrZero(getValueFromExtData(ext, "EBTCashAvailBalance"));
  out->transactionType = ebt ? "ebt" : "credit";
  // Comes after the subtraction, so the derived sale amount is held to the same range as the three
  // amounts that were read.
  for (const auto& amount : {out->totalAmount, out->tipAmount, out->taxAmount, out->saleAmount})
    if (!isReadableAmount(amount.value_or(0))) throw DejavooError("an amount of the reply is out of range");
  return out;
}

// A refusal does not give null here: the response comes back with isSuccess false and the
// terminal's message, and a missing result code counts as a refusal too. A malformed escape in the
// message still throws.
std::shared_ptr<PaymentResponse> DejavooUtils::parseEbtBalanceResponse(std::string_view reply) {
  const std::string text = utf8OrReplaced(reply);
  reply = text;
  const std::string ext = getValueFromXml(reply, "ExtData");
  auto out = std::make_shared<PaymentResponse>();
  out->isSuccess = getValueFromXml(reply, "ResultCode") == "0";
  out->message = percentDecode(getValueFromXml(reply, "RespMSG"));
  out->ebtFoodBalance = decimalOrZero(getValueFromExtData(ext, "EBTFSAvailBalance"));
  out->ebtCashBalance = decimalOrZero(getValueFromExtData(ext, "EBTCashAvailBalance"));
  out->account = getValueFromExtData(ext, "AcntLast4");
  return out;
}

std::shared_ptr<PaymentResponse> DejavooUtils::parseReportResponse(std::string_view reply,
                                                                   const std::string& terminalAddress) {
  const std::string text = utf8OrReplaced(reply);
  reply = text;
  // A missing result code gives null here as well, unlike in parsePaymentResponse, which throws.
  if (getValueFromXml(reply, "ResultCode") != "0") return nullptr;
  const std::string report = getValueFromXml(reply, "TransReport");
  auto out = std::make_shared<PaymentResponse>();
  // TransReport has the same form of keys and values between commas as ExtData, so the same reader
  // serves for both.
  out->count = wholeOrZero(getValueFromExtData(report, "TrnsCnt"));
  out->totalAmount = decimalOrZero(getValueFromExtData(report, "TotalAmt"));
  out->saleAmount = decimalOrZero(getValueFromExtData(report, "SaleAmt"));
  out->voidAmount = decimalOrZero(getValueFromExtData(report, "VoidAmt"));
  out->returnAmount = decimalOrZero(getValueFromExtData(report, "ReturnAmt"));
  out->terminalIP = terminalAddress;
  out->terminalPort = kPort;
  return out;
}

}  // namespace kelth
