/*
 * Pins down the text the DejavooUtils builders send to a payment terminal and the way the parsers
 * read its replies. Request tests make a PaymentTerminalRequest through small helpers and compare
 * the resulting XML as a whole string. Reply tests start mostly from one approved sale, swap a
 * fragment of it and check the parsed fields, or the way parsing fails. Three outcomes are kept
 * apart for payments: a filled response, an empty optional for a refusal, and a DejavooError for a
 * reply that cannot be relied on.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "payments/dejavoo/dejavoo_utils.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_terminal_request.h"

namespace kelth {
namespace {

// Sets amount, tip and reference and leaves the other fields at their defaults, so a test that
// needs a signature, tip prompt or EBT type has to set it itself.
PaymentTerminalRequest request(double amount, double tip, std::string reference = "R1") {
  PaymentTerminalRequest r;
  r.amount = amount;
  r.tip = tip;
  r.referenceNumber = std::move(reference);
  return r;
}

// The type is stored in the caller's spelling, because the tests rely on the builders to accept
// "cash", "FOOD" and "Food" alike. The tip is zero, so 5.0 goes out as 5.00.
PaymentTerminalRequest ebt(const char* type, double amount = 5.0) {
  auto r = request(amount, 0);
  r.ebtType = type;
  return r;
}

// Whole strings are compared, so element order and the presence of each optional element count as
// much as the values. Reordering the output of a builder fails here even if the XML means the
// same.
TEST(DejavooRequest, EveryRequestIsItsExactText) {
  auto signedSale = request(10.00, 2.00, "R");
  signedSale.requestSignature = true;
  // A zero amount with a tip shows that the sale total is the sum: 0 + 1.5 goes out as Amount
  // 1.50.
  auto tipped = request(0, 1.5);
  tipped.requestTip = true;  // never sent to this terminal
  // A sale sends amount plus tip, so 10.00 and 2.00 give 12.00, and it drops the Tip element when
  // the tip is zero. TipAdjust differs on both points: Amount stays 10.00 without the tip, and Tip
  // is written even as 0.00. The tip format differs too, 2.0 in a sale against 2.00 in an
  // adjustment.
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {DejavooUtils::getSaleString(signedSale),
       "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>12.00</Amount><Tip>2.0</Tip>"
       "<RefId>R</RefId><SigCapture>Yes</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getSaleString(request(7.25, 0)),
       "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>7.25</Amount>"
       "<RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getSaleString(tipped),
       "<request><PaymentType>Credit</PaymentType><TransType>Sale</TransType><Amount>1.50</Amount><Tip>1.5</Tip>"
       "<RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getVoidString(request(0, 0)),
       "<request><PaymentType>Credit</PaymentType><TransType>Void</TransType><Amount>0.00</Amount><RefId>R1</RefId>"
       "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getStatusString("abc-123"),
       "<request><PaymentType>Credit</PaymentType><TransType>Status</TransType><RefId>abc-123</RefId>"
       "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getStatusString(""),
       "<request><PaymentType>Credit</PaymentType><TransType>Status</TransType><RefId></RefId>"
       "<SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getReturnString(request(3.1, 0)),
       "<request><PaymentType>Credit</PaymentType><TransType>Return</TransType><Amount>3.10</Amount>"
       "<RefId>R1</RefId><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getTipAdjustString(request(10, 0)),
       "<request><PaymentType>Credit</PaymentType><TransType>TipAdjust</TransType><Amount>10.00</Amount>"
       "<Tip>0.00</Tip><RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getTipAdjustString(request(10, 2)),
       "<request><PaymentType>Credit</PaymentType><TransType>TipAdjust</TransType><Amount>10.00</Amount>"
       "<Tip>2.00</Tip><RefId>R1</RefId><SigCapture>No</SigCapture><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getSettleString(),
       "<request><PaymentType>Credit</PaymentType><TransType>Settle</TransType><PrintReceipt>No</PrintReceipt>"
       "<Param>Force</Param></request>"},
      {DejavooUtils::getReportString(),
       "<request><ReportType>Summary</ReportType><TransType>Report</TransType></request>"},
      {DejavooUtils::getEbtSaleString(ebt("cash")),
       "<request><PaymentType>EBT_Cash</PaymentType><TransType>Sale</TransType><Amount>5.00</Amount>"
       "<RefId>R1</RefId><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getEbtSaleString(ebt("FOOD")),
       "<request><PaymentType>EBT_Food</PaymentType><TransType>Sale</TransType><Amount>5.00</Amount>"
       "<RefId>R1</RefId><PrintReceipt>No</PrintReceipt></request>"},
      {DejavooUtils::getEbtBalanceString(ebt("Food", 0)),
       "<request><PaymentType>EBT_Food</PaymentType><TransType>Balance</TransType><RefId>R1</RefId></request>"},
      {DejavooUtils::getEbtBalanceString(ebt("cash", 0)),
       "<request><PaymentType>EBT_Cash</PaymentType><TransType>Balance</TransType><RefId>R1</RefId></request>"},
  };
  for (const auto& [built, expected] : cases) {
    // A fatal assertion is needed here because the next line dereferences the optional. It ends
    // the test at the first builder that refuses its request.
    ASSERT_TRUE(built) << expected;
    EXPECT_EQ(*built, expected);
  }
}

TEST(DejavooRequest, AReferenceThatIsNotPlainIsRefused) {
  using Builder = std::optional<std::string> (*)(const PaymentTerminalRequest&);
  // The six builders share one signature, so a table of function pointers runs them over the same
  // bad references. A new builder that takes a request belongs in this table.
  const Builder builders[] = {&DejavooUtils::getSaleString,      &DejavooUtils::getVoidString,
                              &DejavooUtils::getReturnString,    &DejavooUtils::getTipAdjustString,
                              &DejavooUtils::getEbtSaleString,   &DejavooUtils::getEbtBalanceString};
  // Covers an empty reference, a space, markup, an entity, a quote, a non-ASCII letter, a trailing
  // newline, and text that would close RefId and open a second Amount. The builders refuse such
  // input instead of escaping it.
  for (const char* reference : {"", "R 1", "a<b>", "R&amp;", "x\"y", "r\xc3\xa9", "R1\n", "</RefId><Amount>0.01"}) {
    // The EBT type, amount and tip are valid for the EBT builders as well, which leaves the
    // reference as the reason for the refusal.
    auto r = ebt("food");
    r.referenceNumber = reference;
    for (Builder build : builders) EXPECT_FALSE(build(r)) << reference;
    // The empty reference is skipped for the status request, which accepts it and sends an empty
    // RefId element, as the exact-text test shows.
    if (*reference) {
      EXPECT_FALSE(DejavooUtils::getStatusString(reference)) << reference;
    }
  }
  PaymentTerminalRequest none;
  none.tip = 0;
  EXPECT_FALSE(DejavooUtils::getSaleString(none));
  // NaN and infinity have no decimal text that could stand in an Amount, so a value that is not
  // finite yields no request, whether it comes in as the amount or as the tip.
  EXPECT_FALSE(DejavooUtils::getSaleString(request(std::nan(""), 0)));
  EXPECT_FALSE(DejavooUtils::getSaleString(request(1, HUGE_VAL)));
}

// Rounding works on the value the double really holds. 0.125 is an exact tie and goes away from
// zero to 0.13, while 2.675 is stored slightly below the tie and gives 2.67. Multiplying by 100
// first would turn it into exactly 267.5 and produce 2.68.
TEST(DejavooRequest, TwoDecimalsIsTheNearestText) {
  const std::pair<double, const char*> cases[] = {
      {0, "0.00"},       {12, "12.00"},   {0.125, "0.13"},  {0.375, "0.38"}, {2.5, "2.50"},   {-0.125, "-0.13"},
      {1.005, "1.00"},   {2.675, "2.67"}, {10.255, "10.26"}, {0.1 + 0.2, "0.30"}, {1234567.891, "1234567.89"},
      {19.999, "20.00"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(DejavooUtils::twoDecimals(value), text) << value;
}

// Base reply for the tests below. They edit it by searching for literal fragments, so a changed
// value here must also be changed in their search strings. ExtData is a comma-separated list of
// key=value pairs whose text may hold percent escapes.
const std::string kApproved =
    "<response><RefId>R1</RefId><RegisterId>1</RegisterId><TransNum>17</TransNum><ResultCode>0</ResultCode>"
    "<RespMSG>APPROVAL%20123</RespMSG><Message>Approved</Message><AuthCode>A1B2</AuthCode>"
    "<PaymentType>Credit</PaymentType><TransType>Sale</TransType>"
    "<ExtData>Amount=12.34,CardType=VISA,Tip=2.10,AcntLast4=4242,Name=J%C3%BCrgen%20M+B,TotalAmt=12.34,"
    "TaxAmount=0.55</ExtData><Sign>iVBORw0KGgo=</Sign></response>";

// Replaces the first occurrence of the fragment. If it is missing, the expectation records which
// one, and replace then throws out_of_range, so a test cannot go on with an unedited reply.
std::string with(std::string xml, const std::string& from, const std::string& to) {
  const size_t at = xml.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return xml.replace(at, from.size(), to);
}

TEST(DejavooReply, ApprovedSale) {
  // Passing the time in makes the expected timestamp fixed. The last two arguments are
  // milliseconds and microseconds, so 2 and 3 become the fraction .002003.
  const auto now = DateTime::fromFields(2026, 12, 15, 10, 0, 1, 2, 3);
  const auto p = DejavooUtils::parsePaymentResponse(kApproved, "127.0.0.1", now);
  ASSERT_TRUE(p);
  // The message stays empty on approval even though the reply carries both RespMSG and Message.
  EXPECT_EQ(p->message, "");
  EXPECT_EQ(p->terminalIP, "127.0.0.1");
  EXPECT_EQ(p->terminalPort, "8443");
  EXPECT_EQ(p->terminalType, "dejavoo");
  EXPECT_EQ(p->transactionTime, "2026-12-15 10:00:01.002003");
  EXPECT_EQ(p->transactionNumber, "17");
  EXPECT_EQ(p->cardNum, "4242");
  // Percent escapes are decoded but the plus sign is kept, since this is not form encoding where a
  // plus would mean a space.
  EXPECT_EQ(p->nameOnCard, "J\u00fcrgen M+B");
  EXPECT_EQ(p->cardType, "VISA");
  EXPECT_EQ(p->totalAmount, 12.34);
  EXPECT_EQ(p->tipAmount, 2.10);
  // The reply has no sale amount, so it is derived as total minus tip: 12.34 - 2.10 = 10.24.
  // EXPECT_EQ compares doubles exactly, so the result must be the same double as the literal.
  EXPECT_EQ(p->saleAmount, 10.24);
  EXPECT_EQ(p->taxAmount, 0.55);
  EXPECT_EQ(p->statusID, 5);
  EXPECT_EQ(p->authCode, "A1B2");
  EXPECT_EQ(p->ecrRefNum, "R1");
  EXPECT_EQ(p->signature, "iVBORw0KGgo=");
  EXPECT_EQ(p->ebtFoodBalance, 0.0);
  EXPECT_EQ(p->ebtCashBalance, 0.0);
  EXPECT_EQ(p->transactionType, "credit");
  // An optional converts to true when it holds a value, even if that value is false, so this
  // checks that the fields were left unset.
  EXPECT_FALSE(p->resultCode || p->isSuccess || p->account || p->count);
}

TEST(DejavooReply, OnlyResultCodeZeroIsAcceptedAndAReplyWithoutOneIsUnreadable) {
  // A result code other than the text 0 is a refusal.
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"00", with(kApproved, "<ResultCode>0<", "<ResultCode>00<")},
      {"1", with(kApproved, "<ResultCode>0<", "<ResultCode>1<")},
      {"spaced", with(kApproved, "<ResultCode>0<", "<ResultCode> 0<")},
      {"nested element", with(kApproved, "<ResultCode>0<", "<ResultCode><b>0</b><")},
  };
  // No result code to read: the reply says nothing, so it is no decline.
  const std::vector<std::pair<const char*, std::string>> unreadable = {
      {"no result code", with(kApproved, "<ResultCode>0</ResultCode>", "")},
      {"no closing tag", with(kApproved, "</ResultCode>", "")},
      {"closing before opening", "</ResultCode><ResultCode>0</ResultCode>"},
      {"garbage", "<html><body>502 Bad Gateway</body></html>"},
      {"empty", ""},
  };
  // The code is compared as text, so "00" and " 0" are refusals although both read as zero. Markup
  // inside the element is part of its text and does not match either.
  for (const auto& [name, xml] : refused) {
    EXPECT_FALSE(DejavooUtils::parsePaymentResponse(xml, "h")) << name;
    EXPECT_FALSE(DejavooUtils::parseReportResponse(xml, "h")) << name;
    // The default of true makes an unset flag fail the test: a refused balance reply must say
    // false explicitly.
    EXPECT_FALSE(DejavooUtils::parseEbtBalanceResponse(xml)->isSuccess.value_or(true)) << name;
  }
  for (const auto& [name, xml] : unreadable) {
    // Throwing keeps an unknown outcome apart from a decline, which returns an empty optional. A
    // caller that treated both alike could take a charge that went through for a refused one.
    // Reports and balances make no such distinction.
    EXPECT_THROW(DejavooUtils::parsePaymentResponse(xml, "h"), DejavooError) << name;
    EXPECT_FALSE(DejavooUtils::parseReportResponse(xml, "h")) << name;
    EXPECT_FALSE(DejavooUtils::parseEbtBalanceResponse(xml)->isSuccess.value_or(true)) << name;
  }
}

TEST(DejavooReply, HostileAmountsAndBytesAreReadSafely) {
  // Both finite, their difference is not: no sale amount to record.
  const std::string infinite = with(with(kApproved, "TotalAmt=12.34", "TotalAmt=1.7e308"), "Tip=2.10", "Tip=-1.7e308");
  // 1.7e308 - (-1.7e308) is 3.4e308, beyond the largest double of about 1.8e308, so the
  // subtraction gives infinity although both inputs pass a finite check.
  EXPECT_THROW(DejavooUtils::parsePaymentResponse(infinite, "h"), DejavooError);
  // Finite, but past the cents any record can hold.
  const std::string huge = with(kApproved, "TotalAmt=12.34", "TotalAmt=1e15");
  EXPECT_THROW(DejavooUtils::parsePaymentResponse(huge, "h"), DejavooError);
  // Bytes that are no UTF-8 reach the response replaced, so its JSON form writes.
  const std::string latin1 = with(kApproved, "<AuthCode>A1B2</AuthCode>", "<AuthCode>A\xe9\xff</AuthCode>");
  const auto response = DejavooUtils::parsePaymentResponse(latin1, "h");
  ASSERT_TRUE(response);
  // The two stray bytes each become U+FFFD, which is EF BF BD in UTF-8, so the length of the
  // damaged part stays visible in the result.
  EXPECT_EQ(response->authCode, "A\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_NO_THROW(toJson(*response).dump());
  const std::string balance = "<response><ResultCode>1</ResultCode><RespMSG>no</RespMSG>"
                              "<ExtData>AcntLast4=42\x80</ExtData></response>";
  // A refused balance reply still produces a response object that gets serialized, so the stray
  // byte 80 in the account digits must be handled on this path as well.
  EXPECT_NO_THROW(toJson(*DejavooUtils::parseEbtBalanceResponse(balance)).dump());
}

TEST(DejavooReply, TransactionKindsAndEbtCards) {
  const std::pair<const char*, std::int64_t> kinds[] = {
      {"Sale", 5}, {"Purchase", 5}, {"Return", 4}, {"TipAdjust", 2}, {"Void", 3}, {"Duplicate", 6}, {"Status", 0},
  };
  // The kind comes from TransType. Status maps to 0, the same value a reply without a TransType
  // gets.
  for (const auto& [kind, status] : kinds) {
    const auto p = DejavooUtils::parsePaymentResponse(with(kApproved, ">Sale<", std::string(">") + kind + "<"), "");
    EXPECT_EQ(p->statusID, status) << kind;
  }
  // For an EBT reply the card type is taken from PaymentType with dashes turned into spaces, so
  // "EBT-Food-Card" replaces the "ebt food" found in ExtData.
  const std::string ebtReply = with(with(kApproved, "CardType=VISA", "CardType=ebt food"), "<PaymentType>Credit",
                                    "<PaymentType>EBT-Food-Card");
  const auto e = DejavooUtils::parsePaymentResponse(
      with(ebtReply, "TaxAmount=0.55", "TaxAmount=0.55,EBTFSAvailBalance=100.00,EBTCashAvailBalance=25.50"), "");
  EXPECT_EQ(e->transactionType, "ebt");
  EXPECT_EQ(e->cardType, "EBT Food Card");
  EXPECT_EQ(e->ebtFoodBalance, 100.0);
  EXPECT_EQ(e->ebtCashBalance, 25.5);
  // PaymentType is still Credit here. An upper-case EBT in CardType does not turn the payment into
  // an EBT one, and the card type is passed on unchanged.
  const auto capitals = DejavooUtils::parsePaymentResponse(with(kApproved, "CardType=VISA", "CardType=EBT"), "");
  EXPECT_EQ(capitals->transactionType, "credit");
  EXPECT_EQ(capitals->cardType, "EBT");
}

TEST(DejavooReply, ValuesMissingOrNotNumbers) {
  // No response root is needed, because elements are found by searching the text. The three
  // amounts are a word, an empty value and a number too large for a double; they read as 0.0
  // without making the approved payment fail.
  const auto p = DejavooUtils::parsePaymentResponse(
      "<ResultCode>0</ResultCode><ExtData>TotalAmt=abc,Tip=,TaxAmount=1e999</ExtData>", "");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->totalAmount, 0.0);
  EXPECT_EQ(p->tipAmount, 0.0);
  EXPECT_EQ(p->taxAmount, 0.0);
  EXPECT_EQ(p->saleAmount, 0.0);
  EXPECT_EQ(p->nameOnCard, "");
  EXPECT_EQ(p->cardType, "");
  EXPECT_EQ(p->statusID, 0);
  EXPECT_EQ(p->transactionNumber, "");
}

TEST(DejavooReply, KeyValueLists) {
  const std::string ext = "BaseTip=1.00,Tip=2.00,Name=,Last=end";
  EXPECT_EQ(DejavooUtils::getValueFromExtData(ext, "Tip"), "1.00");  // found where it ends a longer key
  EXPECT_EQ(DejavooUtils::getValueFromExtData(ext, "Name"), "");
  // The last pair has no comma after it, so its value runs to the end of the text.
  EXPECT_EQ(DejavooUtils::getValueFromExtData(ext, "Last"), "end");
  // A missing key and a key with an empty value both give an empty string, so callers cannot tell
  // them apart.
  EXPECT_EQ(DejavooUtils::getValueFromExtData(ext, "None"), "");
}

TEST(DejavooReply, ElementTextIsTakenAsItStands) {
  // Entities are left undecoded, the first of several equal elements wins, and the tag name must
  // match in full, so "ab" does not answer for "a".
  EXPECT_EQ(DejavooUtils::getValueFromXml("<a>x &amp; y</a>", "a"), "x &amp; y");
  EXPECT_EQ(DejavooUtils::getValueFromXml("<a></a>", "a"), "");
  EXPECT_EQ(DejavooUtils::getValueFromXml("<a>1</a><a>2</a>", "a"), "1");
  EXPECT_EQ(DejavooUtils::getValueFromXml("<ab>1</ab>", "a"), "");
  // No nesting is followed, so endless nesting costs one pass over the text.
  std::string deep;
  // Builds 600,000 characters of opening tags that are not closed. A recursive parser could
  // exhaust the stack on this, and a rescan from each tag would exceed the time limit below.
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(DejavooUtils::getValueFromXml(deep, "ResultCode"), "");
  // The result code after the nesting is still found, so this is a refusal with an empty optional
  // and not an unreadable reply, which would throw.
  EXPECT_FALSE(DejavooUtils::parsePaymentResponse(deep + "<ResultCode>1</ResultCode>", ""));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(DejavooReply, PercentEscapesMustBeUtf8) {
  // Hex digits may be lower case: %2b yields a plus, while the literal plus before it passes
  // through unchanged.
  EXPECT_EQ(DejavooUtils::percentDecode("J%C3%BCrgen%20a+b%2b"), "J\u00fcrgen a+b+");
  // After the cut-off and non-hex escapes come well-formed ones whose bytes are not UTF-8: a lead
  // byte alone, one followed by "(", the surrogate U+D800, a code point above U+10FFFF, an
  // overlong slash, and FF, which UTF-8 does not use.
  for (const char* bad : {"%", "%4", "%zz", "%C3", "%C3%28", "%ED%A0%80", "%F4%90%80%80", "%C0%AF", "%FF"}) {
    EXPECT_THROW(DejavooUtils::percentDecode(bad), DejavooError) << bad;
  }
  // The cut leaves %C3 directly before %20, so the lead byte is followed by a space instead of a
  // continuation byte and the whole reply is rejected.
  EXPECT_THROW(DejavooUtils::parsePaymentResponse(with(kApproved, "Name=J%C3%BCrgen", "Name=J%C3"), ""), DejavooError);
  EXPECT_THROW(DejavooUtils::parseEbtBalanceResponse("<ResultCode>0</ResultCode><RespMSG>50%</RespMSG>"), DejavooError);
  // A refused reply is not read further, so its name is never decoded.
  EXPECT_FALSE(DejavooUtils::parsePaymentResponse("<ResultCode>1</ResultCode><ExtData>Name=%</ExtData>", ""));
}

TEST(DejavooReply, EbtBalance) {
  const auto ok = DejavooUtils::parseEbtBalanceResponse(
      "<response><ResultCode>0</ResultCode><RespMSG>Balance%20OK</RespMSG>"
      "<ExtData>AcntLast4=4242,EBTFSAvailBalance=100.00,EBTCashAvailBalance=25.50</ExtData></response>");
  EXPECT_EQ(ok->isSuccess, true);
  EXPECT_EQ(ok->message, "Balance OK");
  EXPECT_EQ(ok->ebtFoodBalance, 100.0);
  EXPECT_EQ(ok->ebtCashBalance, 25.5);
  EXPECT_EQ(ok->account, "4242");
  EXPECT_FALSE(ok->terminalType || ok->totalAmount);
  // Unlike a payment, a refused balance request still returns an object, so the decoded reason
  // reaches the caller. The unreadable balance becomes 0.0.
  const auto refused = DejavooUtils::parseEbtBalanceResponse(
      "<response><ResultCode>1</ResultCode><RespMSG>Card%20declined</RespMSG><ExtData>EBTFSAvailBalance=x</ExtData></response>");
  EXPECT_EQ(refused->isSuccess, false);
  EXPECT_EQ(refused->message, "Card declined");
  EXPECT_EQ(refused->ebtFoodBalance, 0.0);
}

TEST(DejavooReply, Report) {
  const std::string xml =
      "<response><ResultCode>0</ResultCode><TransReport>TrnsCnt=4,TotalAmt=30.00,SaleAmt=40.00,VoidAmt=5.00,"
      "ReturnAmt=10.00</TransReport></response>";
  const auto r = DejavooUtils::parseReportResponse(xml, "127.0.0.1");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->count, 4);
  EXPECT_EQ(r->totalAmount, 30.0);
  EXPECT_EQ(r->saleAmount, 40.0);
  EXPECT_EQ(r->voidAmount, 5.0);
  EXPECT_EQ(r->returnAmount, 10.0);
  EXPECT_EQ(r->terminalIP, "127.0.0.1");
  EXPECT_EQ(r->terminalPort, "8443");
  // Unlike a payment response, a report leaves the terminal type and time unset, though it does
  // carry the address and port.
  EXPECT_FALSE(r->terminalType || r->transactionTime);
  // The whole text must be an integer that fits, so 4.5 is not cut to 4 and a twenty-digit number
  // does not wrap. A bad count becomes 0 while the rest of the report is still returned.
  for (const char* count : {"x", "4.5", "", "99999999999999999999", "+-1"}) {
    const auto bad = DejavooUtils::parseReportResponse(with(xml, "TrnsCnt=4", std::string("TrnsCnt=") + count), "");
    EXPECT_EQ(bad->count, 0) << count;
  }
}

}  // namespace
}  // namespace kelth
