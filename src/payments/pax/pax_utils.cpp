/*
 * Builds command frames for a PAX terminal and turns its replies into payment records. A request
 * passes through the section builders into buildFrame, which joins the fields between STX and ETX
 * and appends the check character; the Base64 variants wrap that result. A reply runs the other
 * way: readFrame verifies and splits it, numberedFields replaces invalid UTF-8 and shifts the
 * numbering, and the parse methods pick values by field and sub-field position. Field order is
 * therefore the contract on both sides. A malformed frame or encoding raises PaxError.
 */
#include "payments/pax/pax_utils.h"

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cmath>

#include "payments/terminal_text.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {

namespace {

constexpr char kStx = char(PaxUtils::stx.value);
constexpr char kEtx = char(PaxUtils::etx.value);
constexpr char kFs = char(PaxUtils::fs.value);
constexpr char kUs = char(PaxUtils::us.value);

// A request text goes into the frame as it is, so a control character in it
// would move every field after it.
std::string frameText(const std::optional<std::string>& text) {
  // An absent text becomes an empty field and so keeps its position.
  if (!text) return {};
  for (unsigned char c : *text) {
    if (c < 0x20 || c == 0x7f) throw PaxError("a PAX command text holds a control character");
  }
  // The round trip through QString replaces malformed UTF-8, so calculateLRC, which decodes the
  // frame the same way, works on the characters that are really sent.
  return QString::fromUtf8(text->data(), qsizetype(text->size())).toStdString();
}

std::string centsText(double amount) { return std::to_string(PaxUtils::toCents(amount)); }

// Both command builders call this first. Without it a NaN amount would fail the "> 0" test in
// getCommandFrame and go out as an empty field instead of an error.
void requireFinite(const PaymentTerminalRequest& request) {
  if (!std::isfinite(request.amount) || (request.tip && !std::isfinite(*request.tip)))
    throw PaxError("a PAX command amount is not a finite number");
}

// SIGN and GETSIGN carry the same flag and must change together.
PaxEntries promptEntries(const PaymentTerminalRequest& request) {
  const std::string sign = request.requestSignature ? "1" : "0";
  return {{"SIGN", sign}, {"TIPREQ", request.requestTip ? "1" : "0"}, {"GETSIGN", sign}, {"RECEIPTPRINT", "0"}};
}

// The two empty entries hold the places between the reference and the transaction number; their
// names are not sent, so the order alone tells the values apart.
PaxEntries traceEntries(const PaymentTerminalRequest& request) {
  return {{"ReferenceNumber", frameText(request.referenceNumber)},
          {"InvoiceNumber", ""},
          {"AuthCode", ""},
          {"TransactionNumber", frameText(request.transactionNum)}};
}

std::string toBase64(std::string_view bytes) {
  return QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64().toStdString();
}

// Standard Base64 with its padding: whole groups of four, "=" only at the end.
bool isBase64(std::string_view text) {
  // An empty text passes, as its length is a multiple of four, and decodes to nothing.
  if (text.size() % 4 != 0) return false;
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      // Padding may only stand in the last two places, and once one "=" was seen the branch below
      // refuses any other character, so "QQ=A" fails.
      if (i + 2 < text.size()) return false;
      ++padding;
    } else if (padding || !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                            c == '/')) {
      return false;
    }
  }
  return true;
}

std::string fromBase64(std::string_view text) {
  if (!isBase64(text)) throw PaxError("not valid Base64");
  auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), qsizetype(text.size())),
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw PaxError("not valid Base64");
  return decoded.decoded.toStdString();
}

// The character with that code as UTF-8; a lone surrogate becomes U+FFFD.
std::string charText(unsigned code) {
  std::string out;
  // A surrogate on its own has no valid UTF-8 form, and XORing UTF-16 units can produce one.
  if (code >= 0xd800 && code <= 0xdfff) code = 0xfffd;
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xc0 | (code >> 6));
    out += char(0x80 | (code & 0x3f));
  } else {
    // Three bytes are enough, because calculateLRC XORs 16-bit units and cannot exceed 0xffff. The
    // two-byte case above turns 0xe9 into 0xc3 0xa9.
    out += char(0xe0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3f));
    out += char(0x80 | (code & 0x3f));
  }
  return out;
}

// Empty parts are kept: "a,,b" split at the comma gives "a", "" and "b", and an empty text gives
// one empty part. Positions would shift otherwise.
std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

const std::string& subField(const PaxFields& fields, size_t field, size_t sub) {
  // Static, so that the reference returned for a missing field stays valid; callers read a short
  // reply as empty values.
  static const std::string empty;
  if (field >= fields.size() || sub >= fields[field].size()) return empty;
  return fields[field][sub];
}

// The frame's pieces numbered as the terminal numbers them: index 1 is the
// first field after STX.
PaxFields numberedFields(std::string_view reply) {
  PaxFields fields = PaxUtils::readFrame(reply);
  // Checked as bytes; the texts then go into records that need UTF-8.
  for (auto& field : fields)
    for (auto& sub : field) sub = utf8OrReplaced(sub);
  // The empty entry at index 0 makes the field numbers start at 1, which every subField call on
  // these fields counts on.
  fields.insert(fields.begin(), std::vector<std::string>{});
  return fields;
}

// Shared by payment and batch-close replies, whose first five fields are read alike.
void readHeader(const PaxFields& f, PaxHttpResponse& r) {
  r.status = subField(f, 1, 0);
  r.command = subField(f, 2, 0);
  r.version = subField(f, 3, 0);
  r.responseCode = subField(f, 4, 0);
  r.responseMessage = subField(f, 5, 0);
}

// A field read as one text: its sub-fields joined again by US.
std::string wholeField(const PaxFields& f, size_t field, char joiner) {
  if (field >= f.size()) return {};
  std::string out;
  for (size_t i = 0; i < f[field].size(); ++i) {
    if (i) out += joiner;
    out += f[field][i];
  }
  return out;
}

}  // namespace

std::int64_t PaxUtils::toCents(double amount) {
  const double cents = amount * 100.0;
  // The limit lies below the largest 64-bit integer, about 9.22e18, so llround cannot overflow.
  // NaN and infinity are stopped here too.
  if (!std::isfinite(cents) || std::fabs(cents) >= 9.0e18) throw PaxError("a PAX amount is out of range");
  // Rounding is needed because a product can fall just short: 19.99 * 100 is 1998.9999999999998 as
  // a double, and truncating it would lose a cent.
  return std::llround(cents);
}

double PaxUtils::amountOf(std::string_view text) { return decimalOrZero(text); }

std::string PaxUtils::parseTransactionType(std::string_view transaction) {
  static constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"Sale", "01"}, {"Return", "02"}, {"Auth", "03"},     {"PostAuth", "04"},
      {"Adjust", "06"}, {"Void", "16"}, {"Inquiry", "23"}, {"IncrementalAuth", "33"},
  };
  // The match is exact and case-sensitive; a name outside the table yields "00" and no error.
  for (const auto& [name, code] : kCodes)
    if (name == transaction) return std::string(code);
  return "00";
}

std::string PaxUtils::parseCardType(std::string_view code) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"01", "Visa"}, {"02", "MasterCard"}, {"03", "Amex"}, {"04", "Discover"}, {"05", "Diner Club"}, {"07", "JCB"},
  };
  for (const auto& [c, name] : kNames)
    if (c == code) return std::string(name);
  return "Other";
}

// Returns the text between "key=" and the next bar or the end: "EDCTYPE=CREDIT|SIGNDATA=1,2" gives
// "CREDIT" for EDCTYPE. A missing key and an empty value both return an empty string.
std::string PaxUtils::getValueFromExtData(std::string_view extData, std::string_view key) {
  const std::string needle = std::string(key) + "=";
  const size_t at = extData.find(needle);
  if (at == std::string_view::npos) return {};
  const size_t start = at + needle.size();
  const size_t end = extData.find('|', start);
  return std::string(extData.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Empty values keep their place as a bare US outside the additional
// information; there every entry is written as name=value. The final US is
// dropped, and an additional information with no entry is one more FS.
std::string PaxUtils::buildSection(std::string_view sectionName, const PaxEntries& entries) {
  const bool extra = sectionName == "additionalInformation";
  std::string out;
  bool written = false;
  for (const auto& [name, value] : entries) {
    if (!value.empty() || extra) {
      if (extra) out += name + "=";
      out += value;
      written = true;
    }
    // The separator follows each entry, even an empty one, so five empty account values and "1"
    // become five US and then "1".
    out += kUs;
  }
  if (!out.empty()) out.pop_back();
  // The name is compared as text above, so a caller must pass exactly "additionalInformation" to
  // get named entries and this extra separator.
  if (!written && extra) return std::string(1, kFs);
  return out;
}

// XORs UTF-16 units instead of bytes and returns the result as UTF-8, so it can be up to three
// bytes long. For "A" followed by ETX it is 0x41 ^ 0x03 = 0x42, the letter "B".
std::string PaxUtils::calculateLRC(std::string_view afterStxThroughEtx) {
  const QString text = QString::fromUtf8(afterStxThroughEtx.data(), qsizetype(afterStxThroughEtx.size()));
  unsigned code = 0;
  for (QChar c : text) code ^= c.unicode();
  return charText(code);
}

std::string PaxUtils::buildFrame(const std::vector<std::string>& fields) {
  std::string frame(1, kStx);
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) frame += kFs;
    frame += fields[i];
  }
  frame += kEtx;
  // The check starts after STX and includes ETX, so ETX must already be appended. A single field
  // "A" gives STX, "A", ETX, "B".
  return frame + calculateLRC(std::string_view(frame).substr(1));
}

PaxFields PaxUtils::readFrame(std::string_view frame) {
  if (frame.empty()) throw PaxError("the PAX reply is empty");
  if (frame.front() != kStx) throw PaxError("the PAX reply does not start with STX");
  const size_t etxAt = frame.find(kEtx, 1);
  if (etxAt == std::string_view::npos) throw PaxError("the PAX reply has no ETX");
  // Starting at index 1 with length etxAt, this view ends on ETX itself; the body further down is
  // one shorter and leaves it out.
  const std::string_view checked = frame.substr(1, etxAt);
  const std::string_view rest = frame.substr(etxAt + 1);
  if (rest.empty()) throw PaxError("the PAX reply has no check character");
  // A terminal XORs bytes; for a frame of ASCII texts that is the same character.
  unsigned char byteXor = 0;
  for (unsigned char c : checked) byteXor ^= c;
  const std::string expected = calculateLRC(checked);
  // Either form of the check is accepted, since they differ beyond ASCII: "é" contributes 0xe9 as
  // a character but 0xc3 ^ 0xa9 = 0x6a as bytes. Anything after the check character is ignored.
  if (rest.substr(0, expected.size()) != expected && static_cast<unsigned char>(rest.front()) != byteXor)
    throw PaxError("the PAX reply's check character is wrong");

  PaxFields fields;
  std::string_view body = frame.substr(1, etxAt - 1);
  size_t start = 0;
  for (;;) {
    // STX inside the body separates fields just as FS does.
    const size_t at = body.find_first_of(std::string_view("\x02\x1c", 2), start);
    const std::string_view piece = body.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    // Each field holds at least one sub-field, an empty one when the piece is empty.
    fields.push_back(splitAt(piece, kUs));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return fields;
}

std::string PaxUtils::decodeCommandBase64(std::string_view base64) { return fromBase64(base64); }

std::string PaxUtils::getCommandFrame(std::string_view transaction, const PaymentTerminalRequest& request) {
  requireFinite(request);
  const bool saleLike = transaction == "Sale" || transaction == "Auth";
  // An amount of 0 or less leaves its place empty, while a tip is appended only when it is above
  // 0.
  PaxEntries amount{{"TransactionAmount", request.amount > 0 ? centsText(request.amount) : ""}};
  if (request.tip && *request.tip > 0) amount.emplace_back("TipAmount", centsText(*request.tip));
  PaxEntries account;
  // Other transactions, such as Void, send an empty account section and no prompts.
  if (saleLike)
    account = {{"Account", ""}, {"EXPD", ""}, {"CVVCode", ""}, {"EBTtype", ""}, {"VoucherNumber", ""}, {"Force", "1"}};
  // The order of this list is the frame layout. The four empty texts keep the additional
  // information in its place, and dropping one would shift it.
  return buildFrame({"T00", kVersion, parseTransactionType(transaction), buildSection("amountInformation", amount),
                     buildSection("accountInformation", account), buildSection("traceInformation", traceEntries(request)),
                     "", "", "", "",
                     buildSection("additionalInformation", saleLike ? promptEntries(request) : PaxEntries{})});
}

std::string PaxUtils::getEbtCommandFrame(std::string_view transaction, const PaymentTerminalRequest& request) {
  requireFinite(request);
  // The type is compared without regard to ASCII case; a missing type or one other than food is
  // sent as "C".
  const bool food = request.ebtType && asciiLower(*request.ebtType) == "food";
  PaxEntries amount;
  // A sale writes its amount even when it is 0, and a tip of "0" when none was given. Food sales
  // leave the tip out, and other transactions send an empty amount section.
  if (transaction == "Sale") {
    amount.emplace_back("TransactionAmount", centsText(request.amount));
    if (!food) amount.emplace_back("TipAmount", centsText(request.tip.value_or(0.0)));
  }
  const PaxEntries account{{"Account", ""}, {"EXPD", ""}, {"CVVCode", ""}, {"EBTtype", food ? "F" : "C"}};
  // Only one empty field precedes the additional information here, against four in
  // getCommandFrame, so the two layouts cannot be swapped.
  return buildFrame({"T04", kVersion, parseTransactionType(transaction), buildSection("amountInformation", amount),
                     buildSection("accountInformation", account), buildSection("traceInformation", traceEntries(request)),
                     "", buildSection("additionalInformation", promptEntries(request))});
}

std::string PaxUtils::getBatchCloseCommandFrame() { return buildFrame({"B00", kVersion, "", ""}); }

std::string PaxUtils::getCommandBase64(std::string_view transaction, const PaymentTerminalRequest& request) {
  return toBase64(getCommandFrame(transaction, request));
}

std::string PaxUtils::getEbtCommandBase64(std::string_view transaction, const PaymentTerminalRequest& request) {
  return toBase64(getEbtCommandFrame(transaction, request));
}

std::string PaxUtils::getBatchCloseCommandBase64() { return toBase64(getBatchCloseCommandFrame()); }

// Reads by position only and does not judge the response code, so a declined reply is parsed as
// well; a field the terminal left out comes back as an empty string.
PaxHttpResponse PaxUtils::parsePaxResponse(std::string_view reply) {
  const PaxFields f = numberedFields(reply);
  PaxHttpResponse r;
  readHeader(f, r);
  r.transactionType = subField(f, 7, 0);
  auto& host = r.hostInformation;
  host.hostResponseCode = subField(f, 6, 0);
  host.hostResponseMessage = subField(f, 6, 1);
  host.authCode = subField(f, 6, 2);
  host.hostReferenceNumber = subField(f, 6, 3);
  auto& amount = r.amountInformation;
  // The pointers stand in sub-field order. Inserting or moving one changes which value each later
  // member receives.
  std::string* amounts[] = {&amount.approveAmount, &amount.amountDue, &amount.tipAmount,
                            &amount.cashBackAmount, &amount.merchantFeeSurchargeFee, &amount.taxAmount,
                            &amount.balance1, &amount.balance2};
  for (size_t i = 0; i < std::size(amounts); ++i) *amounts[i] = subField(f, 8, i);
  auto& account = r.accountInformation;
  std::string* accounts[] = {&account.account, &account.entryMode, &account.expireDate,
                             &account.ebtType, &account.voucherNumber, &account.newAccountNo,
                             &account.cardType, &account.cardHolder, &account.cvdApprovalCode,
                             &account.cvdMessage, &account.cardPresentIndicator};
  for (size_t i = 0; i < std::size(accounts); ++i) *accounts[i] = subField(f, 9, i);
  r.traceInformation.transactionNumber = subField(f, 10, 0);
  r.traceInformation.referenceNumber = subField(f, 10, 1);
  r.traceInformation.timeStamp = subField(f, 10, 2);
  // Joined with a bar because getValueFromExtData ends a value there.
  r.additionalInformation = wholeField(f, 14, '|');
  return r;
}

PaxHttpResponse PaxUtils::parseBatchCloseResponse(std::string_view reply) {
  PaxHttpResponse r;
  readHeader(numberedFields(reply), r);
  return r;
}

std::shared_ptr<PaymentResponse> PaxUtils::parsePaymentResponse(std::string_view reply,
                                                                const std::string& terminalAddress,
                                                                const DateTime& now) {
  // Throws before any record is made when the frame is broken.
  const PaxHttpResponse r = parsePaxResponse(reply);
  auto out = std::make_shared<PaymentResponse>();
  out->resultCode = r.responseCode;
  out->message = r.responseMessage;
  out->terminalIP = terminalAddress;
  out->terminalPort = "10009";
  out->terminalType = "pax";
  // The time is the caller's clock in local time, not the time stamp in the reply.
  out->transactionTime = now.toLocal().toString();
  out->transactionNumber = r.traceInformation.transactionNumber;
  out->ecrRefNum = r.traceInformation.referenceNumber;
  out->cardNum = r.accountInformation.account;
  out->nameOnCard = r.accountInformation.cardHolder;
  out->cardType = parseCardType(r.accountInformation.cardType);
  // The reply counts in cents and its approved amount includes the tip; a text that is no number
  // counts as 0.
  const double approved = amountOf(r.amountInformation.approveAmount);
  const double tip = amountOf(r.amountInformation.tipAmount);
  out->totalAmount = approved / 100.0;
  out->tipAmount = tip / 100.0;
  out->taxAmount = amountOf(r.amountInformation.taxAmount) / 100.0;
  // In cents, so that 12.34 less 2.00 is 10.34 and not a neighbour of it.
  out->saleAmount = (approved - tip) / 100.0;
  out->statusID = 5;
  out->authCode = r.hostInformation.authCode;
  // Without SIGNDATA the value is empty, and so is the signature.
  out->signature = convertSignDataToBase64(getValueFromExtData(r.additionalInformation, "SIGNDATA"));
  out->transactionType = getValueFromExtData(r.additionalInformation, "EDCTYPE");
  // Finite cents can still differ by more than a double holds.
  for (const auto& amount : {out->totalAmount, out->tipAmount, out->taxAmount, out->saleAmount})
    if (!isReadableAmount(amount.value_or(0))) throw PaxError("an amount of the PAX reply is out of range");
  return out;
}

std::shared_ptr<PaymentResponse> PaxUtils::parseEbtBalanceResponse(std::string_view reply) {
  const PaxHttpResponse r = parsePaxResponse(reply);
  auto out = std::make_shared<PaymentResponse>();
  out->isSuccess = r.responseCode == kApproved;
  out->message = r.responseMessage;
  // The balances cross over: the second one in the reply is food, the first is cash.
  out->ebtFoodBalance = amountOf(r.amountInformation.balance2) / 100.0;
  out->ebtCashBalance = amountOf(r.amountInformation.balance1) / 100.0;
  out->account = r.accountInformation.account;
  return out;
}

// Writes each UTF-16 unit as two to four digits separated by spaces: "A" is 41 and "€" is 20ac. A
// character beyond U+FFFF comes out as its two surrogates.
std::string PaxUtils::stringToHex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  std::string out;
  for (QChar c : s) {
    if (!out.empty()) out += ' ';
    const unsigned u = c.unicode();
    if (u > 0xfff) out += kDigits[(u >> 12) & 0xf];
    if (u > 0xff) out += kDigits[(u >> 8) & 0xf];
    out += kDigits[(u >> 4) & 0xf];
    out += kDigits[u & 0xf];
  }
  return out;
}

namespace {

std::vector<unsigned> hexNumbers(std::string_view hex, unsigned limit) {
  std::vector<unsigned> numbers;
  for (const std::string& item : splitAt(hex, ' ')) {
    // Repeated, leading and trailing spaces give empty items, which are skipped.
    if (item.empty()) continue;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value, 16);
    // The whole item must be consumed, so "0x41" fails: parsing stops at the "x".
    if (ec != std::errc() || end != item.data() + item.size() || value > limit)
      throw PaxError("not a hexadecimal " + std::string(limit == 0xff ? "byte" : "character code") + ": " + item);
    numbers.push_back(value);
  }
  return numbers;
}

}  // namespace

std::string PaxUtils::hexToString(std::string_view hex) {
  QString text;
  for (unsigned code : hexNumbers(hex, 0x10ffff)) {
    // Such a code needs two UTF-16 units, which fromUcs4 produces. Smaller codes are appended as
    // single units, so a surrogate pair written by stringToHex joins up again.
    if (code > 0xffff) {
      const char32_t c = code;
      text += QString::fromUcs4(&c, 1);
    } else {
      text += QChar(char16_t(code));
    }
  }
  return text.toStdString();
}

// Each number is one raw byte, not a character: "41 42" becomes the bytes "AB" and then "QUI=".
std::string PaxUtils::hexToBase64(std::string_view hex) {
  std::string bytes;
  for (unsigned b : hexNumbers(hex, 0xff)) bytes += char(b);
  return toBase64(bytes);
}

std::string PaxUtils::base64ToHex(std::string_view base64) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: with a signed char, a byte of 0x80 or more would shift to a
  // negative index.
  for (unsigned char c : fromBase64(base64)) {
    if (!out.empty()) out += ' ';
    out += kDigits[c >> 4];
    out += kDigits[c & 0xf];
  }
  return out;
}

}  // namespace kelth
