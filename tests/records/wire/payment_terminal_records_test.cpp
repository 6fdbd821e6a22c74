/*
 * Covers the records exchanged around card payments: stored transactions, the terminal's answer,
 * the requests sent out, and the totals of a batch. A PaymentResponse has two kinds of output with
 * opposite rules, since its JSON carries card data in full while its text and log forms must leave
 * it out. PaymentProcessResult wraps such an answer through a shared pointer. BatchSummaryDetail
 * takes transaction rows and sums them according to their status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "records/wire/batch_close_response.h"
#include "records/wire/batch_summary.h"
#include "records/wire/cardconnect_request.h"
#include "records/wire/cc_transaction_response.h"
#include "records/wire/payment_response.h"
#include "records/wire/payment_result.h"
#include "records/wire/payment_terminal_request.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Returns the keys in iteration order. Comparing that with a fixed list checks the written order
// too, because Json keeps keys as they were inserted.
std::vector<std::string> keysOf(const Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The sample's transactionTime has no zone mark while lastModified ends in Z, so the round trip
// has to keep the two forms apart.
KELTH_RECORD_CONTRACT(
    CcTransactionResponse,
    R"({"POSReferenceNumber":"P100","orderID":"o1","invoiceID":"i1","posName":"Front","invoiceNumber":"42",)"
    R"("numOfGuest":3,"cashierName":"ann","serverName":"bob","tableName":"T4","ebtFoodBalance":1.5,)"
    R"("ebtCashBalance":2.5,"saleAmount":20.0,"tipAmount":3.0,"gratuityAmount":0.5,"taxAmount":1.6,)"
    R"("creditCardSurchargeCharge":0.6,"totalAmount":23.6,"authCode":"A1B2","nameOnCard":"ANN LEE",)"
    R"("cardNum":"4242","cardType":"VISA","expDate":"1228","signature":"sig","additionalInfo":"x",)"
    R"("ebtType":"food","transactionType":"SALE","status":"Approved","isBatchClosed":false,"isReturned":false,)"
    R"("transactionTime":"2024-03-14T07:15:00.000","terminalIP":"127.0.0.1","terminalPort":"10009",)"
    R"("creditTerminalType":"pax","lastModified":"2024-03-14T07:16:00.000Z","ecrRefNum":"P100","RefNum":"77"})")

TEST(CcTransactionResponse, EmptyObjectReadsDefaultsAndWritesOptionalsAsNull) {
  const auto t = fromJson<CcTransactionResponse>(Json::object());
  for (const auto* text : {&t.POSReferenceNumber, &t.invoiceNumber, &t.authCode, &t.nameOnCard, &t.cardNum,
                           &t.cardType, &t.status})
    EXPECT_EQ(*text, "");
  // Adding the amounts lets one comparison check six defaults.
  EXPECT_EQ(t.saleAmount + t.tipAmount + t.totalAmount + t.gratuityAmount + t.ebtFoodBalance + t.ebtCashBalance, 0.0);
  EXPECT_FALSE(t.isBatchClosed);
  // An optional in a condition tests for presence and not for its value. isReturned must therefore
  // be absent, whereas isBatchClosed is a plain flag that defaults to false.
  EXPECT_FALSE(t.orderID || t.numOfGuest || t.taxAmount || t.transactionTime || t.RefNum || t.isReturned);

  const Json written = toJson(t);
  EXPECT_EQ(written.size(), 36u);
  // Absent optionals are written as null keys, which is why the count of 36 holds even for an
  // empty record.
  for (const char* key : {"orderID", "numOfGuest", "taxAmount", "expDate", "isReturned", "transactionTime",
                          "lastModified", "ecrRefNum", "RefNum"})
    EXPECT_TRUE(written.at(key).is_null()) << key;
}

TEST(CcTransactionResponse, GuestCountTruncatesAndTextHidesCardData) {
  const auto t = fromJsonText<CcTransactionResponse>(
      R"({"numOfGuest":2.9,"nameOnCard":"ANN LEE","cardNum":"4111111111114242","authCode":"A1B2",)"
      R"("expDate":"1228","signature":"sig-data","saleAmount":10})");
  // The fraction is cut off, so 2.9 guests are read as 2.
  EXPECT_EQ(t.numOfGuest, 2);
  EXPECT_EQ(t.saleAmount, 10.0);
  const std::string text = toText(t);
  for (const char* secret : {"ANN LEE", "411111", "A1B2", "1228", "sig-data"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  // Three asterisks replace everything before the last four digits, whatever the length of the
  // number.
  EXPECT_NE(text.find("cardNum: ***4242"), std::string::npos);
}

TEST(PaymentResponse, TransactionStatusIsCaseSensitive) {
  // The match is exact, so "sale" and "SALE" give 0 just like an unknown kind. "Purchase" and
  // "Sale" share status 5.
  const std::pair<const char*, std::int64_t> cases[] = {
      {"Purchase", 5}, {"Sale", 5},      {"Return", 4}, {"TipAdjust", 2}, {"Void", 3},
      {"Duplicate", 6}, {"sale", 0},     {"SALE", 0},   {"Refund", 0},    {"", 0},
  };
  for (const auto& [kind, status] : cases) {
    PaymentResponse r;
    // Starting from 99 shows that an unknown kind actively sets 0 and doesn't leave the earlier
    // status in place.
    r.statusID = 99;
    r.setTransactionStatus(kind);
    EXPECT_EQ(r.statusID, status) << kind;
  }
}

// Fills the card fields with recognisable sample values that the tests below search for in the
// output. The status is set through setTransactionStatus, which gives 5 for "Sale".
PaymentResponse approvedSale() {
  PaymentResponse r;
  r.message = "APPROVED";
  r.ecrRefNum = "P100";
  r.transactionNumber = "77";
  r.authCode = "A1B2C3";
  r.totalAmount = 23.5;
  r.tipAmount = 3.5;
  r.saleAmount = 20.0;
  r.cardNum = "4111111111114242";
  r.cardType = "VISA";
  r.nameOnCard = "ANN LEE";
  r.expDate = "1228";
  r.signature = "iVBORw0KGgo";
  r.account = "5077000011112222";
  r.setTransactionStatus("Sale");
  return r;
}

TEST(PaymentResponse, WriterHasAll29KeysInOrderWithNulls) {
  const Json empty = toJson(PaymentResponse{});
  const std::vector<std::string> expected = {
      "message",      "transactionTime", "transactionType", "authCode",       "ecrRefNum",      "transactionNumber",
      "statusID",     "totalAmount",     "tipAmount",       "taxAmount",      "saleAmount",     "signature",
      "additionalInfo", "cardNum",       "cardType",        "nameOnCard",     "expDate",        "ebtFoodBalance",
      "ebtCashBalance", "terminalIP",    "terminalPort",    "terminalType",   "resultTxt",      "resultCode",
      "isSuccess",    "account",         "count",           "returnAmount",   "voidAmount"};
  EXPECT_EQ(keysOf(empty), expected);
  // Even statusID is null in a new response; it has no value until one is assigned or
  // setTransactionStatus is called.
  for (const auto& [key, value] : empty.items()) EXPECT_TRUE(value.is_null()) << key;

  // The wire keeps card data in clear: the server stores it.
  const Json sale = toJson(approvedSale());
  EXPECT_EQ(sale.size(), 29u);
  EXPECT_EQ(sale["nameOnCard"], "ANN LEE");
  EXPECT_EQ(sale["cardNum"], "4111111111114242");
  EXPECT_EQ(sale["statusID"], 5);
}

TEST(PaymentResponse, LogAndTextFormsCarryNoCardData) {
  const PaymentResponse r = approvedSale();
  const std::string log = r.logForm();
  for (const char* part : {"ecrRefNum: P100", "transactionNumber: 77", "totalAmount: 23.5", "tipAmount: 3.5",
                           "saleAmount: 20.0", "statusID: 5", "cardNum: ***4242"})
    EXPECT_NE(log.find(part), std::string::npos) << part << " in " << log;
  const std::string text = toText(r);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix. It
  // also shows that absent fields are printed as null.
  EXPECT_EQ(text.rfind("PaymentResponse(message: APPROVED, transactionTime: null, ", 0), 0u) << text;
  // Both forms are searched for each marker. The last two are the leading digits of the card
  // number and of the account, so the allowed ending 4242 doesn't trip the check.
  for (const std::string& form : {log, text})
    for (const char* secret : {"ANN LEE", "1228", "A1B2C3", "iVBORw0KGgo", "411111", "50770000"})
      EXPECT_EQ(form.find(secret), std::string::npos) << secret << " in " << form;

  PaymentResponse shortCard;
  shortCard.cardNum = "42";
  // A two-digit number is hidden completely, since showing its last digits would reveal all of it.
  // The closing parenthesis in the pattern proves that nothing follows the asterisks.
  EXPECT_NE(shortCard.logForm().find("cardNum: ***)"), std::string::npos);
}

TEST(PaymentTerminalRequest, WriterAndEbtType) {
  PaymentTerminalRequest void_;
  void_.terminalIP = "127.0.0.1";
  void_.referenceNumber = "P100";
  void_.transactionNum = "77";
  const Json j = toJson(void_);
  // The member referenceNumber is written under the key "ecrRefNum". The amount and the two flags
  // have defaults, while the optional fields that were not set come out as null.
  EXPECT_EQ(j.dump(),
            R"({"hsn":null,"tip":null,"amount":0.0,"terminalIP":"127.0.0.1","terminalPort":null,)"
            R"("ecrRefNum":"P100","transactionNum":"77","ebtType":null,"requestTip":false,"requestSignature":false})");

  // Only food and cash are accepted, in upper, lower or mixed case. Nothing is trimmed, so a
  // leading space makes the type invalid, and an absent or empty type is invalid as well.
  const std::pair<std::optional<std::string>, bool> cases[] = {
      {"food", true}, {"FOOD", true}, {"Cash", true}, {std::nullopt, false}, {"", false}, {"snap", false},
      {" food", false}};
  for (const auto& [type, valid] : cases) {
    PaymentTerminalRequest r;
    r.ebtType = type;
    EXPECT_EQ(r.hasValidEbtType(), valid) << type.value_or("<none>");
  }
}

TEST(PaymentProcessResult, ComparesTheAnswerByIdentity) {
  // a and b share one answer object, while copy holds another with equal contents. Since the
  // pointer is compared, a equals b but not copy.
  auto answer = std::make_shared<PaymentResponse>(approvedSale());
  const PaymentProcessResult a{true, std::nullopt, answer};
  const PaymentProcessResult b{true, std::nullopt, answer};
  const PaymentProcessResult copy{true, std::nullopt, std::make_shared<PaymentResponse>(*answer)};
  EXPECT_EQ(a, b);
  // Equal results must hash alike, or hashed containers would treat them as different.
  EXPECT_EQ(recordHash(a), recordHash(b));
  EXPECT_NE(a, copy);
  EXPECT_NE(a, (PaymentProcessResult{true, "x", answer}));

  const Json j = toJson(a);
  EXPECT_EQ(keysOf(j), (std::vector<std::string>{"isSuccess", "message", "data"}));
  // The nested answer is written out in full with its 29 keys, although equality looks only at the
  // pointer. Without an answer the key stays and holds null.
  EXPECT_EQ(j["data"].size(), 29u);
  EXPECT_TRUE(toJson(PaymentProcessResult{false, "Declined", nullptr})["data"].is_null());
  EXPECT_EQ(toText(a).find("ANN LEE"), std::string::npos);
}

TEST(WriterOnlyRecords, CardconnectAndBatchCloseKeys) {
  // The id "0" stays a text and is not turned into a number, and the dates and ids left empty are
  // written as null.
  EXPECT_EQ(toJson(CardconnectRequest{23.5, std::nullopt, std::nullopt, std::nullopt, "0"}).dump(),
            R"({"amount":23.5,"dateTime":null,"hsn":null,"merchantID":null,"transactionID":"0"})");
  EXPECT_EQ(toJson(BatchCloseResponse{"127.0.0.1", true}).dump(),
            R"({"terminalIP":"127.0.0.1","isSuccessful":true})");
}

// Builds a transaction with just the fields that the summary cases use. The total is passed
// separately and need not equal sale plus tip, which one of the cases relies on.
CcTransactionResponse row(const char* cardType, const char* status, double sale, double tip, double total) {
  CcTransactionResponse t;
  t.cardType = cardType;
  t.status = status;
  t.saleAmount = sale;
  t.tipAmount = tip;
  t.totalAmount = total;
  return t;
}

TEST(BatchSummaryDetail, SumsByStatus) {
  struct Case {
    const char* name;
    std::vector<CcTransactionResponse> rows;
    const char* cardType;
    std::int64_t count;
    double sales, tip, returns, total;
  };
  // Void rows add nothing to the count or the sums, but they can still supply the card type; with
  // no rows it is "Other". In the last case "Approved" and "Pending Adjust" give sales 10 + 20 =
  // 30 and tips 1 + 4 = 5. Returns use the row total and not the sale amount: 6 + 3 = 9. The
  // overall total is 30 + 5 - 9 = 26.
  const Case cases[] = {
      {"empty", {}, "Other", 0, 0, 0, 0, 0},
      {"one void keeps its card type", {row("AMEX", "Void", 30, 2, 32)}, "AMEX", 0, 0, 0, 0, 0},
      {"refund and sale",
       {row("VISA", "Refund", 20, 0, 20), row("VISA", "Approved", 50, 5, 55)}, "VISA", 2, 50, 5, 20, 35},
      {"every status",
       {row("MC", "Approved", 10, 1, 11), row("MC", "Pending Adjust", 20, 4, 24), row("MC", "Void", 99, 9, 108),
        row("MC", "Return", 5, 0, 6), row("MC", "Refund", 3, 0, 3)},
       "MC", 4, 30, 5, 9, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchSummaryDetail d(c.rows);
    EXPECT_EQ(d.cardType, c.cardType);
    EXPECT_EQ(d.count, c.count);
    EXPECT_DOUBLE_EQ(d.sales, c.sales);
    EXPECT_DOUBLE_EQ(d.tip, c.tip);
    EXPECT_DOUBLE_EQ(d.returns, c.returns);
    EXPECT_DOUBLE_EQ(d.total(), c.total);
    // The kept transactions are the counted ones, so refunds and returns stay in the list and void
    // rows are dropped from it.
    EXPECT_EQ(d.transactions.size(), std::size_t(c.count));
    for (const auto& t : d.transactions) EXPECT_NE(t.status, "Void");
  }
}

}  // namespace
}  // namespace kelth
