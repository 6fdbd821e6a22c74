/*
 * Pins the bytes that PaxUtils writes for a PAX terminal and the values it reads back from one.
 * Command tests build a frame from a request, strip STX, ETX and the check character, and compare
 * the body field by field. Reply tests go the other way: helpers assemble well-formed frames with
 * buildFrame, and the parsers turn them into records. Since both directions share the framing
 * code, the literal byte strings of the two example commands are what anchors it. Signature tests
 * decode the returned PNG and probe single pixels. The tests share only constants and stateless
 * helpers, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "payments/pax/pax_utils.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {
namespace {

using namespace std::string_literals;

// FS parts the fields of a frame and US the sub-fields inside one field. Places are found by
// counting, so n separators stand for n + 1 places and the empty ones must be written out too.
const std::string STX = "\x02", ETX = "\x03", FS = "\x1c", US = "\x1f";

// Gives lower-case byte pairs parted by blanks, so that a failed comparison shows the control
// characters, which would be invisible in plain text.
std::string hexOf(const std::string& bytes) {
  return QByteArray::fromStdString(bytes).toHex(' ').toStdString();
}

// A tip that is not given and a tip of 0.0 are different requests. The default leaves it unset,
// and the cases that need a known zero pass 0.0.
PaymentTerminalRequest sale(double amount, std::optional<double> tip = std::nullopt, std::string reference = "A") {
  PaymentTerminalRequest r;
  r.amount = amount;
  r.tip = tip;
  r.referenceNumber = std::move(reference);
  return r;
}

// The frame without STX, ETX and the check character, for readable expectations.
std::string bodyOf(const std::string& frame) {
  // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
  // function that returns one. A wrong first byte is reported and the rest is still compared.
  EXPECT_EQ(frame.substr(0, 1), STX);
  const size_t etx = frame.rfind(ETX);
  return frame.substr(1, etx - 1);
}

TEST(PaxCommand, BatchCloseIsTheThirteenBytesOfItsExample) {
  const std::string frame = PaxUtils::getBatchCloseCommandFrame();
  EXPECT_EQ(hexOf(frame), "02 42 30 30 1c 31 2e 32 38 1c 1c 03 48");
  EXPECT_EQ(PaxUtils::getBatchCloseCommandBase64(), "AkIwMBwxLjI4HBwDSA==");
  // The check character covers what follows STX up to and including ETX, here the 11 bytes from 42
  // to 03. The two 30s and two of the three 1cs cancel out, and 42^1c^31^2e^32^38^03 gives 48,
  // which is "H".
  EXPECT_EQ(PaxUtils::calculateLRC(frame.substr(1, 11)), "H");
}

TEST(PaxCommand, CreditSaleIsTheSeventyFiveBytesOfItsExample) {
  const auto request = sale(1.00);
  const std::string frame = PaxUtils::getCommandFrame("Sale", request);
  EXPECT_EQ(frame.size(), 75u);
  EXPECT_EQ(static_cast<unsigned char>(frame.back()), 0x4d);
  // The 1 sits in the sixth sub-field of the account field, hence the five US before it. The
  // prompts fill the last field, after five FS that keep the unused fields in place.
  EXPECT_EQ(frame, STX + "T00" + FS + "1.28" + FS + "01" + FS + "100" + FS + US + US + US + US + US + "1" + FS + "A" +
                       US + US + US + FS + FS + FS + FS + FS + "SIGN=0" + US + "TIPREQ=0" + US + "GETSIGN=0" + US +
                       "RECEIPTPRINT=0" + ETX + "M");
  EXPECT_EQ(PaxUtils::getCommandBase64("Sale", request),
            "AlQwMBwxLjI4HDAxHDEwMBwfHx8fHzEcQR8fHxwcHBwcU0lHTj0wH1RJUFJFUT0wH0dFVFNJR049MB9SRUNFSVBUUFJJTlQ9MANN");
}

TEST(PaxCommand, CreditFieldsFollowTheirRules) {
  struct Case {
    const char* name;
    const char* transaction;
    PaymentTerminalRequest request;
    std::string body;
  };
  // Takes the request by value, so a case can change its own copy of what sale() returns.
  auto withPrompts = [](PaymentTerminalRequest r, bool tip, bool sign) {
    r.requestTip = tip;
    r.requestSignature = sign;
    return r;
  };
  auto withNumber = [](PaymentTerminalRequest r, std::string n) {
    r.transactionNum = std::move(n);
    return r;
  };
  const std::string saleAccount = US + US + US + US + US + "1";
  const std::string noPrompts = "SIGN=0" + US + "TIPREQ=0" + US + "GETSIGN=0" + US + "RECEIPTPRINT=0";
  // Amounts travel as whole cents, 12.34 as 1234, and a tip follows as a second sub-field. 0.125
  // is exact in binary, so it makes precisely 12.5 cents and must become 13, where rounding to
  // even would give 12. An amount of 0 leaves its place empty, and when a tip of 2.00 follows, the
  // US before 200 stays so that the tip is not read as the amount. Account type and prompts appear
  // for Sale only; the other transactions here leave those fields empty.
  const std::vector<Case> cases = {
      {"amount without tip", "Sale", sale(12.34),
       "T00" + FS + "1.28" + FS + "01" + FS + "1234" + FS + saleAccount + FS + "A" + US + US + US + FS + FS + FS + FS +
           FS + noPrompts},
      {"amount with tip", "Sale", sale(12.34, 2.00),
       "T00" + FS + "1.28" + FS + "01" + FS + "1234" + US + "200" + FS + saleAccount + FS + "A" + US + US + US + FS +
           FS + FS + FS + FS + noPrompts},
      {"half a cent rounds up", "Sale", sale(0.125),
       "T00" + FS + "1.28" + FS + "01" + FS + "13" + FS + saleAccount + FS + "A" + US + US + US + FS + FS + FS + FS +
           FS + noPrompts},
      {"signature without tip", "Sale", withPrompts(sale(1.00), false, true),
       "T00" + FS + "1.28" + FS + "01" + FS + "100" + FS + saleAccount + FS + "A" + US + US + US + FS + FS + FS + FS +
           FS + "SIGN=1" + US + "TIPREQ=0" + US + "GETSIGN=1" + US + "RECEIPTPRINT=0"},
      {"void of amount 0", "Void", withNumber(sale(0, 0.0, "R7"), "42"),
       "T00" + FS + "1.28" + FS + "16" + FS + FS + FS + "R7" + US + US + US + "42" + FS + FS + FS + FS + FS + FS},
      {"adjust carries the tip as amount", "Adjust", withNumber(sale(3.50, 0.0, "R7"), "42"),
       "T00" + FS + "1.28" + FS + "06" + FS + "350" + FS + FS + "R7" + US + US + US + "42" + FS + FS + FS + FS + FS +
           FS},
      {"adjust to no tip", "Adjust", withNumber(sale(0, 0.0, "R7"), "42"),
       "T00" + FS + "1.28" + FS + "06" + FS + FS + FS + "R7" + US + US + US + "42" + FS + FS + FS + FS + FS + FS},
      {"tip without amount keeps the empty place", "Return", sale(0, 2.00),
       "T00" + FS + "1.28" + FS + "02" + FS + US + "200" + FS + FS + "A" + US + US + US + FS + FS + FS + FS + FS + FS},
      {"no reference", "Return", sale(5, std::nullopt, ""),
       "T00" + FS + "1.28" + FS + "02" + FS + "500" + FS + FS + US + US + US + FS + FS + FS + FS + FS + FS},
  };
  for (const auto& c : cases) {
    const std::string frame = PaxUtils::getCommandFrame(c.transaction, c.request);
    EXPECT_EQ(hexOf(bodyOf(frame)), hexOf(c.body)) << c.name;
    // readFrame checks the frame's own check character, which bodyOf cuts away and the comparison
    // above therefore does not see.
    EXPECT_NO_THROW(PaxUtils::readFrame(frame)) << c.name;
  }
}

// EBT differs from credit in its zeros. A cash sale writes its tip even when it is 0, giving 500
// US 0, while a food sale leaves the tip out. A food sale of 0 sends the digit 0, but an inquiry
// leaves the amount empty. The type is matched without regard to case and sent as C or F in the
// fourth sub-field of the account field.
TEST(PaxCommand, EbtFieldsFollowTheirRules) {
  auto ebt = [](double amount, const char* type) {
    PaymentTerminalRequest r = sale(amount, 0.0, "E1");
    r.ebtType = type;
    return r;
  };
  const std::string trace = "E1" + US + US + US;
  const std::string prompts = "SIGN=0" + US + "TIPREQ=0" + US + "GETSIGN=0" + US + "RECEIPTPRINT=0";
  struct Case {
    const char* transaction;
    PaymentTerminalRequest request;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"Sale", ebt(5.00, "cash"),
       "T04" + FS + "1.28" + FS + "01" + FS + "500" + US + "0" + FS + US + US + US + "C" + FS + trace + FS + FS + prompts},
      {"Sale", ebt(5.00, "FOOD"),
       "T04" + FS + "1.28" + FS + "01" + FS + "500" + FS + US + US + US + "F" + FS + trace + FS + FS + prompts},
      {"Sale", ebt(0, "food"),
       "T04" + FS + "1.28" + FS + "01" + FS + "0" + FS + US + US + US + "F" + FS + trace + FS + FS + prompts},
      {"Inquiry", ebt(0, "Cash"),
       "T04" + FS + "1.28" + FS + "23" + FS + FS + US + US + US + "C" + FS + trace + FS + FS + prompts},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hexOf(bodyOf(PaxUtils::getEbtCommandFrame(c.transaction, c.request))), hexOf(c.body))
        << c.transaction << " " << *c.request.ebtType;
  }
}

TEST(PaxCommand, RefusesTextsThatWouldBreakTheFrameAndAmountsThatAreNoNumbers) {
  // Each of these characters would shift or end a field if it were copied into the frame: FS
  // starts a new field, US a new sub-field, and ETX ends the text. The request is refused as a
  // whole; nothing is stripped from it.
  for (const std::string& reference : {"A"s + FS + "B", "A"s + ETX, "A\nB"s, "A"s + US}) {
    EXPECT_THROW(PaxUtils::getCommandBase64("Void", sale(0, 0.0, reference)), PaxError);
  }
  auto number = sale(1);
  number.transactionNum = "1"s + STX;
  EXPECT_THROW(PaxUtils::getCommandBase64("Void", number), PaxError);
  // Neither NaN nor infinity can be turned into cents, so they have to be stopped before the
  // conversion. The second line does it through the tip and the EBT builder.
  EXPECT_THROW(PaxUtils::getCommandBase64("Sale", sale(std::nan(""))), PaxError);
  EXPECT_THROW(PaxUtils::getEbtCommandBase64("Sale", sale(1, HUGE_VAL)), PaxError);
}

TEST(PaxFrame, CheckCharacterIsTheXorOfCharacterCodes) {
  // XOR of 0 gives the byte 0 after ETX.
  const std::string zero = PaxUtils::buildFrame({"@C"});
  // 40^43 is 03, and the 03 of ETX brings it to 0. The expected byte is built with an explicit
  // length because a "\0" literal would add an empty string.
  EXPECT_EQ(zero, STX + "@C" + ETX + std::string(1, '\0'));
  EXPECT_NO_THROW(PaxUtils::readFrame(zero));
  // A character beyond ASCII counts by its code and is written as UTF-8.
  EXPECT_EQ(PaxUtils::calculateLRC("\xc3\xa9" + ETX), "\xc3\xaa");
  // 54^30^30^1c^03 comes to 4b, so the separators and ETX count like other characters.
  EXPECT_EQ(PaxUtils::calculateLRC("T00" + FS + ETX), std::string(1, char('T' ^ '0' ^ '0' ^ 0x1c ^ 0x03)));
}

TEST(PaxFrame, TransactionCodesAndCardNames) {
  // Names are matched with their case, and whatever is not in the table becomes "00" instead of an
  // error, as "sale" and the empty name show.
  const std::pair<const char*, const char*> codes[] = {
      {"Sale", "01"},   {"Return", "02"}, {"Auth", "03"},    {"PostAuth", "04"},        {"Adjust", "06"},
      {"Void", "16"},   {"Inquiry", "23"}, {"IncrementalAuth", "33"}, {"sale", "00"}, {"", "00"},
  };
  for (const auto& [name, code] : codes) EXPECT_EQ(PaxUtils::parseTransactionType(name), code) << name;
  // The code is compared as text and not as a number, so "1" is not Visa. Unknown codes fall back
  // to "Other", the same name that "06" has.
  const std::pair<const char*, const char*> cards[] = {
      {"01", "Visa"}, {"02", "MasterCard"}, {"03", "Amex"}, {"04", "Discover"}, {"05", "Diner Club"},
      {"06", "Other"}, {"07", "JCB"},       {"1", "Other"}, {"", "Other"},
  };
  for (const auto& [code, name] : cards) EXPECT_EQ(PaxUtils::parseCardType(code), name) << code;
}

TEST(PaxFrame, HexAndBase64Conversions) {
  // The hex texts list character codes and not UTF-8 bytes: c3 a9 is the one character e9, and e2
  // 82 ac is 20ac. Reading them back skips repeated blanks and writes UTF-8 again.
  EXPECT_EQ(PaxUtils::stringToHex("T0"s + FS), "54 30 1c");
  EXPECT_EQ(PaxUtils::stringToHex("\xc3\xa9\xe2\x82\xac"), "e9 20ac");
  EXPECT_EQ(PaxUtils::hexToString("54  30 1c e9"), "T0"s + FS + "\xc3\xa9");
  EXPECT_EQ(PaxUtils::hexToBase64("02 42 30 30 1c 31 2e 32 38 1c 1c 03 48"), "AkIwMBwxLjI4HBwDSA==");
  EXPECT_EQ(PaxUtils::base64ToHex("AkIwMBwxLjI4HBwDSA=="), "02 42 30 30 1c 31 2e 32 38 1c 1c 03 48");
  // The whole piece must be hex digits, so "1g" is not read as 1 and a sign is refused. 110000 is
  // one past 10ffff, the highest Unicode code.
  for (const char* bad : {"zz", "1g", "-1", "110000"}) EXPECT_THROW(PaxUtils::hexToString(bad), PaxError) << bad;
  // Base64 carries bytes, so a code above ff does not fit, although hexToString could take it as a
  // character.
  EXPECT_THROW(PaxUtils::hexToBase64("100"), PaxError);
  // Decoding is strict: a character outside the alphabet, a blank, missing padding, and text after
  // or around the padding are errors, where a lenient decoder would skip them and return a
  // shortened frame.
  for (const char* bad : {"AkIw*MBw=", "A", "AkIwMBwxLjI4HBwDSA=x", "AkIwMBwxLjI4HBwDSA", "AkI=MBwx", "Ak I"})
    EXPECT_THROW(PaxUtils::base64ToHex(bad), PaxError) << bad;
  EXPECT_THROW(PaxUtils::decodeCommandBase64("not base64!"), PaxError);
}

// A terminal's reply: fields 1 to 14 with sub-fields joined by US.
std::string reply(std::vector<std::string> fields) { return PaxUtils::buildFrame(fields); }

// A full reply of 14 fields. The eighth holds cents, with the approved amount first, the tip third
// and the tax sixth. The ninth has the card type as its seventh sub-field and the holder as its
// eighth. The last one is the extra data, which tests replace to carry a signature.
std::string approvedSale(const std::string& cardType = "01", const std::string& extra = "EDCTYPE=01") {
  return reply({"0", "T01", "1.28", "000000", "OK", "00" + US + "APPROVAL" + US + "A1B2C3" + US + "HREF9", "01",
                "1234" + US + "0" + US + "200" + US + "0" + US + "0" + US + "55",
                "4242" + US + "1" + US + "1230" + US + US + US + US + cardType + US + "ANN LEE",
                "17" + US + "REF1" + US + "20261215103000", "", "", "", extra});
}

TEST(PaxReply, ApprovedSaleReadsByPosition) {
  // The extra data is joined again with "|" where the frame had US, which is the form
  // getValueFromExtData searches. Sub-fields past the end of what was sent, such as the trace
  // number, read as empty.
  const PaxHttpResponse r = PaxUtils::parsePaxResponse(approvedSale("01", "EDCTYPE=01" + US + "X=1"));
  EXPECT_EQ(r.status, "0");
  EXPECT_EQ(r.command, "T01");
  EXPECT_EQ(r.responseCode, "000000");
  EXPECT_EQ(r.responseMessage, "OK");
  EXPECT_EQ(r.transactionType, "01");
  EXPECT_EQ(r.hostInformation.authCode, "A1B2C3");
  EXPECT_EQ(r.hostInformation.hostReferenceNumber, "HREF9");
  EXPECT_EQ(r.hostInformation.traceNumber, "");
  EXPECT_EQ(r.amountInformation.approveAmount, "1234");
  EXPECT_EQ(r.amountInformation.taxAmount, "55");
  EXPECT_EQ(r.amountInformation.balance1, "");
  EXPECT_EQ(r.accountInformation.account, "4242");
  EXPECT_EQ(r.accountInformation.cardHolder, "ANN LEE");
  EXPECT_EQ(r.accountInformation.cvdMessage, "");
  EXPECT_EQ(r.traceInformation.transactionNumber, "17");
  EXPECT_EQ(r.traceInformation.referenceNumber, "REF1");
  EXPECT_EQ(r.additionalInformation, "EDCTYPE=01|X=1");
}

TEST(PaxReply, PaymentResponseFromTheRecord) {
  const auto now = DateTime::fromFields(2026, 3, 4, 5, 6, 7, 89, 12);
  // The time is taken from the argument and not from the 20261215103000 inside the reply, so the
  // test can fix it. It is written with six decimals when there are microseconds, and with three
  // when there are none.
  const auto p = PaxUtils::parsePaymentResponse(approvedSale("06"), "127.0.0.1", now);
  EXPECT_EQ(p->resultCode, "000000");
  EXPECT_EQ(p->message, "OK");
  EXPECT_EQ(p->terminalIP, "127.0.0.1");
  EXPECT_EQ(p->terminalPort, "10009");
  EXPECT_EQ(p->terminalType, "pax");
  EXPECT_EQ(p->transactionTime, "2026-03-04 05:06:07.089012");
  EXPECT_EQ(p->transactionNumber, "17");
  EXPECT_EQ(p->ecrRefNum, "REF1");
  EXPECT_EQ(p->cardNum, "4242");
  EXPECT_EQ(p->nameOnCard, "ANN LEE");
  EXPECT_EQ(p->cardType, "Other");
  EXPECT_EQ(p->totalAmount, 12.34);
  EXPECT_EQ(p->tipAmount, 2.00);
  // The approved amount includes the tip: 1234 cents less 200 leaves 10.34 for the sale.
  EXPECT_EQ(p->saleAmount, 10.34);
  EXPECT_EQ(p->taxAmount, 0.55);
  EXPECT_EQ(p->statusID, 5);
  EXPECT_EQ(p->authCode, "A1B2C3");
  EXPECT_EQ(p->signature, "");
  EXPECT_EQ(p->transactionType, "01");
  // These are optionals, so the test is whether they hold a value. A sale leaves isSuccess unset,
  // which is not the same as false; callers have to look at the result code.
  EXPECT_FALSE(p->isSuccess || p->account || p->ebtFoodBalance || p->count);
  EXPECT_EQ(PaxUtils::parsePaymentResponse(approvedSale(), "", DateTime::fromFields(2026, 3, 4, 5, 6, 7, 89))
                ->transactionTime,
            "2026-03-04 05:06:07.089");
}

TEST(PaxReply, ShortRepliesLeaveTheMissingPartsEmpty) {
  struct Case {
    const char* name;
    std::string frame;
    std::string code, auth, hostRef, approve, account, trace, extra;
  };
  // Fields are read by position, and one that is not there counts as empty, so a short reply with
  // a correct check character is no error. In the last row K=V stands fourteenth, and the two
  // fields after it are ignored.
  const std::vector<Case> cases = {
      {"host field of two sub-fields", reply({"0", "T01", "1.28", "000000", "OK", "00" + US + "APPROVAL"}),
       "000000", "", "", "", "", "", ""},
      {"ends after field 5", reply({"0", "T01", "1.28", "100001", "ERROR"}), "100001", "", "", "", "", "", ""},
      {"empty frame", reply({}), "", "", "", "", "", "", ""},
      {"more fields than read", reply({"0", "T01", "1.28", "000000", "OK", "", "01", "5", "", "", "", "", "", "K=V", "x", "y"}),
       "000000", "", "", "5", "", "", "K=V"},
  };
  for (const auto& c : cases) {
    const PaxHttpResponse r = PaxUtils::parsePaxResponse(c.frame);
    EXPECT_EQ(r.responseCode, c.code) << c.name;
    EXPECT_EQ(r.hostInformation.authCode, c.auth) << c.name;
    EXPECT_EQ(r.hostInformation.hostReferenceNumber, c.hostRef) << c.name;
    EXPECT_EQ(r.amountInformation.approveAmount, c.approve) << c.name;
    EXPECT_EQ(r.accountInformation.account, c.account) << c.name;
    EXPECT_EQ(r.traceInformation.transactionNumber, c.trace) << c.name;
    EXPECT_EQ(r.additionalInformation, c.extra) << c.name;
  }
}

TEST(PaxReply, DamagedFramesAreErrorsNeverApprovals) {
  const std::string good = approvedSale();
  std::string wrongCheck = good;
  wrongCheck.back() = char(wrongCheck.back() ^ 1);
  std::string flipped = good;
  // Byte 20 is the K of "OK". Turning it into J leaves a frame that still has its shape, so only
  // the check character can tell.
  flipped[20] = char(flipped[20] ^ 0x01);
  // The cut at 40 bytes falls right after the authorization code: 000000, OK and A1B2C3 have all
  // arrived, yet without ETX and check character the reply must not pass for an approval.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"no STX", good.substr(1)},
      {"no ETX (truncated)", good.substr(0, 40)},
      {"no check character", good.substr(0, good.size() - 1)},
      {"wrong check character", wrongCheck},
      {"a byte changed", flipped},
      {"garbage", "<html>502 Bad Gateway</html>"},
      {"text before STX", "x" + good},
  };
  for (const auto& [name, frame] : cases) {
    EXPECT_THROW(PaxUtils::parsePaxResponse(frame), PaxError) << name;
    EXPECT_THROW(PaxUtils::parsePaymentResponse(frame, "127.0.0.1"), PaxError) << name;
    EXPECT_THROW(PaxUtils::parseEbtBalanceResponse(frame), PaxError) << name;
    EXPECT_THROW(PaxUtils::parseBatchCloseResponse(frame), PaxError) << name;
  }
  // Bytes after the check character are not part of the frame.
  EXPECT_EQ(PaxUtils::parsePaxResponse(good + "\r\n").responseCode, "000000");
}

TEST(PaxReply, AmountsThatAreNoNumbersCountAsZero) {
  // The whole text must be a number, so "12a4" is 0 and not 12, while "2e3" is 2000 cents. With
  // nothing approved and a tip of 20.00, the sale amount becomes 0 - 20 = -20.
  const std::string frame = reply({"0", "T01", "1.28", "000000", "OK", "", "01", "12a4" + US + US + "2e3" + US + US + US + "NaN"});
  const auto p = PaxUtils::parsePaymentResponse(frame, "");
  EXPECT_EQ(p->totalAmount, 0.0);
  EXPECT_EQ(p->tipAmount, 20.0);
  EXPECT_EQ(p->saleAmount, -20.0);
  EXPECT_EQ(p->taxAmount, 0.0);
}

TEST(PaxReply, HostileAmountsAndBytesAreReadSafely) {
  const auto amounts = [](const std::string& approved, const std::string& tip) {
    return reply({"0", "T01", "1.28", "000000", "OK", "", "01", approved + US + US + tip});
  };
  // Both finite, their difference is not; or past the cents a record holds.
  EXPECT_THROW(PaxUtils::parsePaymentResponse(amounts("1.7e308", "-1.7e308"), ""), PaxError);
  // 1e18 cents is refused while 9e14 in the next line still passes, so the two lines bracket the
  // limit.
  EXPECT_THROW(PaxUtils::parsePaymentResponse(amounts("1e18", "0"), ""), PaxError);
  EXPECT_NO_THROW(PaxUtils::parsePaymentResponse(amounts("900000000000000", "0"), ""));
  // A card holder's name in Latin-1: the frame reads, the stray bytes are replaced.
  const std::string frame = reply({"0", "T01", "1.28", "000000", "OK", "", "01", "100",
                                   "4242" + US + US + US + US + US + US + "01" + US + "JOS\xc9 \xff"});
  // Each stray byte becomes one U+FFFD, written EF BF BD. The replacement has to happen before the
  // record is turned into JSON, which is UTF-8 text.
  const auto p = PaxUtils::parsePaymentResponse(frame, "");
  EXPECT_EQ(p->nameOnCard, "JOS\xEF\xBF\xBD \xEF\xBF\xBD");
  EXPECT_NO_THROW(toJson(*p).dump());
}

TEST(PaxReply, DeclinedAndDuplicateKeepTheirCodes) {
  // Approval is exactly six zeros. Five, seven or none must not match, which rules out comparing
  // the code as a number.
  for (const char* code : {"100011", "000100", "00000", "0000000", ""}) {
    const std::string frame = reply({"0", "T01", "1.28", code, "DECLINE"});
    const auto p = PaxUtils::parsePaymentResponse(frame, "");
    EXPECT_EQ(p->resultCode, code);
    EXPECT_NE(p->resultCode, PaxUtils::kApproved);
    // value_or(true) makes an unset flag fail here as well: the answer has to be an explicit
    // false.
    EXPECT_FALSE(PaxUtils::parseEbtBalanceResponse(frame)->isSuccess.value_or(true)) << code;
  }
}

TEST(PaxReply, BatchCloseReadsTheHeaderOnly) {
  const PaxHttpResponse r = PaxUtils::parseBatchCloseResponse(approvedSale());
  EXPECT_EQ(r.responseCode, "000000");
  EXPECT_EQ(r.responseMessage, "OK");
  EXPECT_EQ(r.transactionType, "");
  EXPECT_EQ(r.hostInformation, PaxHostInformation{});
  EXPECT_EQ(r.additionalInformation, "");
}

TEST(PaxReply, EbtBalance) {
  // The balances are the seventh and eighth sub-fields of the amount field, cash before food,
  // hence the six leading US. Both are in cents, so 2550 reads as 25.50.
  const std::string frame = reply({"0", "T05", "1.28", "000000", "OK", "", "23",
                                   US + US + US + US + US + US + "2550" + US + "10000", "4242"});
  const auto p = PaxUtils::parseEbtBalanceResponse(frame);
  EXPECT_EQ(p->isSuccess, true);
  EXPECT_EQ(p->message, "OK");
  EXPECT_EQ(p->ebtCashBalance, 25.50);
  EXPECT_EQ(p->ebtFoodBalance, 100.00);
  EXPECT_EQ(p->account, "4242");
  EXPECT_FALSE(p->resultCode || p->totalAmount || p->terminalType);
}

TEST(PaxReply, ExtDataValues) {
  // The key is searched together with its "=", so SIGN does not stop at SIGNDATA. A key with an
  // empty value and a missing key both answer the empty text and cannot be told apart.
  const std::string extra = "EDCTYPE=01|SIGNDATA=|XSIGN=2|SIGN=1|LAST=end";
  EXPECT_EQ(PaxUtils::getValueFromExtData(extra, "EDCTYPE"), "01");
  EXPECT_EQ(PaxUtils::getValueFromExtData(extra, "SIGNDATA"), "");
  EXPECT_EQ(PaxUtils::getValueFromExtData(extra, "SIGN"), "2");  // the first "SIGN=" ends "XSIGN="
  EXPECT_EQ(PaxUtils::getValueFromExtData(extra, "LAST"), "end");
  EXPECT_EQ(PaxUtils::getValueFromExtData(extra, "NONE"), "");
  EXPECT_EQ(PaxUtils::getValueFromExtData("", "A"), "");
}

// Strokes can have grey edges, so a pixel counts as dark only below the middle of the grey scale.
int darkPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  return n;
}

QImage pictureOf(const std::string& base64) {
  return QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(base64)), "PNG");
}

TEST(PaxSignature, DrawsThePointsScaledIntoTheMiddle) {
  // The scale is 200 / 1000 = 0.2, so the 500 of height become 100 and are centred between y 100
  // and 200.
  const QImage picture = pictureOf(PaxUtils::convertSignDataToBase64("0,0^1000,0^1000,500^0,0^~"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(300, 300));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255));
  // 1000 wide scales to 200: the line runs from x 50 to 250 at y 100, then down to y 200.
  EXPECT_LT(qGray(picture.pixel(150, 100)), 128);
  EXPECT_LT(qGray(picture.pixel(250, 150)), 128);
  EXPECT_EQ(qGray(picture.pixel(30, 100)), 255);
  // This point lies halfway on the straight line from 1000,500 back to 0,0, so its white shows
  // that no stroke is drawn for the second 0,0.
  EXPECT_EQ(qGray(picture.pixel(150, 150)), 255);
  EXPECT_EQ(qGray(picture.pixel(150, 210)), 255);
}

TEST(PaxSignature, EmptyAndDegenerateSignatures) {
  EXPECT_EQ(PaxUtils::convertSignDataToBase64(""), "");
  const auto p = PaxUtils::parsePaymentResponse(approvedSale("01", "SIGNDATA=" + US + "EDCTYPE=01"), "");
  EXPECT_EQ(p->signature, "");
  EXPECT_EQ(p->transactionType, "01");
  // One piece only starts the path; the last piece is never drawn nor read.
  for (const char* data : {"10,10", "10,10^x", "10,10^20,20", "5,5^5,5^5,5^"}) {
    // The blank picture must still be a valid PNG. In the last of these texts the points coincide,
    // so there is neither width nor height to divide by when scaling.
    const QImage picture = pictureOf(PaxUtils::convertSignDataToBase64(data));
    ASSERT_FALSE(picture.isNull()) << data;
    EXPECT_EQ(darkPixels(picture), 0) << data;
  }
  // A vertical stroke scales by its height alone.
  const QImage line = pictureOf(PaxUtils::convertSignDataToBase64("7,0^7,10^7,20^end"));
  // 20 units of height scale to 200, so the stroke runs from y 50 to 250 at x 150, and both probes
  // lie just inside its ends.
  EXPECT_LT(qGray(line.pixel(150, 60)), 128);
  EXPECT_LT(qGray(line.pixel(150, 240)), 128);
}

TEST(PaxSignature, MalformedPointsAreErrors) {
  // The faulty piece is never the last one, since that is not read. 1e999 is infinite by itself;
  // in the final text both coordinates are finite, but their distance of 2e308 is more than a
  // double holds.
  for (const char* data : {"a,b^1,1^", "1;2^3,4^5,6", "1,2^3^5,6", "1,2,3^4,5^", "1,^2,3^", ",^", "^", "1e999,1^2,2^",
                           "-1e308,0^1e308,0^0,0"}) {
    EXPECT_THROW(PaxUtils::convertSignDataToBase64(data), PaxError) << data;
  }
  // A broken signature fails the whole reply, even though its frame and result code are good.
  EXPECT_THROW(PaxUtils::parsePaymentResponse(approvedSale("01", "SIGNDATA=1,2^x,y^3,4"), ""), PaxError);
  EXPECT_NO_THROW(PaxUtils::convertSignDataToBase64("-1e300,0^1e300,0^0,0^"));
}

}  // namespace
}  // namespace kelth
