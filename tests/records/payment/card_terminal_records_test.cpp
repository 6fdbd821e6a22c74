/*
 * Pins how card terminal records go to and from JSON and how they print. The transaction tests
 * share givenSale, a sale with some fields left unset, to check that those go out as null and that
 * card data stays out of the text form. The other tests cover reading sparse or oversized replies
 * and the copyWith rules of the terminal record.
 */
#include <gtest/gtest.h>

#include "records/payment/credit_card_summary.h"
#include "records/payment/credit_card_terminal.h"
#include "records/payment/credit_card_transaction.h"
#include "records/payment/ebt_balance_inquiry.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(
    CreditCardTransaction,
    R"({"ID":null,"id":null,"companyID":"c1","branchID":"b1","paymentId":null,"invoiceId":"o1",)"
    R"("invoiceNumber":null,"orderIndex":null,"staffId":7,"invoiceType":null,"tableName":"T4",)"
    R"("serverID":7,"guestNum":2,"saleAmount":20.5,"totalAmount":23.5,"authCode":"A1B2C3",)"
    R"("cardNum":"************4242","cardType":"VISA","cardTypeID":null,"ecrRefNum":"E100",)"
    R"("expDate":"1228","isBatchClosed":false,"nameOnCard":"ANN LEE","refNum":"R9",)"
    R"("status":"Approved","statusID":5,"taxAmount":1.5,"tipAmount":3.0,)"
    R"("transactionTime":"2024-03-05T14:30:00.000","signature":"sig-data","additionalInfo":"x",)"
    R"("creditTerminalType":"pax","posName":"Front","terminalIP":"127.0.0.1",)"
    R"("terminalPort":"10009","lastModified":null,"creditCardSurchargeCharge":0.6,)"
    R"("transactionNumber":"T77","transactionType":"SALE"})")
KELTH_RECORD_CONTRACT(CreditCardSummary,
                      R"({"saleAmount":100.0,"returnAmount":5.0,"voidAmount":2.5,"totalAmount":92.5,)"
                      R"("count":4,"terminalIP":"127.0.0.1","terminalPort":"10009"})")
KELTH_RECORD_CONTRACT(EbtBalanceInquiry,
                      R"({"isSuccess":true,"message":"OK","account":"5077123412341234",)"
                      R"("ebtFoodBalance":12.5,"ebtCashBalance":3.0})")
KELTH_RECORD_CONTRACT(CreditCardTerminal, R"({"ip":"127.0.0.1","type":"pax"})")

CreditCardTransaction givenSale() {
  // The fields not set here matter as much as the others: tipAmount, terminalPort and the ids are
  // among those the next test expects to be null, so giving them a value would break it.
  CreditCardTransaction t;
  t.companyID = "c1";
  t.branchID = "b1";
  t.invoiceId = "o1";
  t.staffId = 7;
  t.serverID = 7;
  t.guestNum = 2;
  t.saleAmount = 20;
  t.totalAmount = 23;
  t.authCode = "A1B2C3";
  t.cardNum = "************4242";
  t.expDate = "1228";
  t.nameOnCard = "ANN LEE";
  t.signature = "sig-data";
  t.status = "Approved";
  t.statusID = 5;
  t.isBatchClosed = false;
  t.transactionTime = DateTime::fromFields(2024, 3, 5, 14, 30);
  return t;
}

TEST(CreditCardTransaction, NeverGivenFieldsGoOutAsNullAndTimeAsLocalIso) {
  Json j = toJson(givenSale());
  EXPECT_EQ(j.size(), 39u);
  // ID and id are two separate keys that differ only in case, and both must be written.
  for (const char* key : {"ID", "id", "paymentId", "invoiceNumber", "orderIndex", "invoiceType",
                          "cardTypeID", "lastModified", "tipAmount", "terminalPort"})
    EXPECT_TRUE(j.at(key).is_null()) << key;
  // The text has no trailing Z, because the time goes out as local time and not as UTC.
  EXPECT_EQ(j["transactionTime"], "2024-03-05T14:30:00.000");
  // Compares the printed form because a JSON comparison by value would treat 20 and 20.0 as equal.
  // A whole amount must keep its decimal point.
  EXPECT_EQ(j["saleAmount"].dump(), "20.0");
}

TEST(CreditCardTransaction, TextFormHidesCardData) {
  std::string text = toText(givenSale());
  // The stored number is already starred, yet it is masked again to three stars and the last four
  // digits. The run of twelve stars in the list below proves that the stored text was not copied
  // through.
  EXPECT_NE(text.find("cardNum: ***4242"), std::string::npos) << text;
  for (const char* secret : {"A1B2C3", "1228", "ANN LEE", "sig-data", "************"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_NE(text.find("ID: null"), std::string::npos);
}

TEST(CreditCardSummary, ReadsFromAWholeTerminalResponse) {
  // The reply holds keys the summary does not know, which must be ignored, and a count written as
  // 2.0, which must read as the whole number 2. Amounts and texts that are missing become zero and
  // empty.
  auto s = fromJsonText<CreditCardSummary>(R"({"count":2.0,"status":"OK","extra":[1]})");
  EXPECT_EQ(s.count, 2);
  EXPECT_EQ(s.saleAmount, 0.0);
  EXPECT_EQ(s.terminalIP, "");
  EXPECT_EQ(fromJsonText<CreditCardSummary>(R"({"count":3})").count, 3);
}

// A reply without the success flag must count as failed, so a blank answer is not taken for a good
// one.
TEST(EbtBalanceInquiry, EmptyIsAFailure) {
  auto e = fromJsonText<EbtBalanceInquiry>("{}");
  EXPECT_FALSE(e.isSuccess);
  EXPECT_EQ(e.message, "");
}

TEST(CreditCardTerminal, CopyWithChangesOnlyWhatIsGiven) {
  auto empty = fromJsonText<CreditCardTerminal>("{}");
  EXPECT_FALSE(empty.ip);
  // Unset values are written as null and not left out, and the exact text also fixes the order of
  // the keys.
  EXPECT_EQ(toJsonText(empty), R"({"ip":null,"type":null})");

  CreditCardTerminal t{"127.0.0.1", "pax"};
  EXPECT_EQ(t.copyWith(), t);
  EXPECT_EQ(t.copyWith({.ip = "127.0.0.2"}), (CreditCardTerminal{"127.0.0.2", "pax"}));
  // An empty std::optional<std::string> is itself a given change and clears the type, while the
  // address that was not mentioned stays.
  EXPECT_EQ(t.copyWith({.type = std::optional<std::string>{}}),
            (CreditCardTerminal{"127.0.0.1", std::nullopt}));
  // An absent change is not a change to none.
  EXPECT_EQ(t.copyWith({.type = std::nullopt}), t);
}

}  // namespace
}  // namespace kelth
