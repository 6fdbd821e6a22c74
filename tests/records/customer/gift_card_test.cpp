/*
 * Checks gift-card records, the requests that top up or void a card, and the terminal identity
 * stamped on those requests. A request starts with the card, the amounts and the issuer; a fill
 * then adds the type, the activation flag, the company and branch, and the dates. The identity
 * passed to a fill can be read from local storage, which the last test does with a settings file
 * of its own.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/settings/local_storage.h"
#include "records/customer/gift_card.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(GiftCard,
                      R"({"cardNumber":"6011000012345678","companyID":"c1","balance":25.5,)"
                      R"("issuedBy":7,"issuedDate":"2024-01-02T03:04:05.000Z"})")
KELTH_RECORD_CONTRACT(GiftCardTransactionHistory,
                      R"({"branch":{"id":"b1","companyID":"c1","name":"Main","street":null,"city":null,)"
                      R"("state":null,"country":null,"zip":null,"website":null,"email":null,"phone":null,)"
                      R"("fax":null,"imageID":null,"status":null,"isParent":null,"isDeleted":null,)"
                      R"("doAutoCloseout":null,"autoCloseOutTime":null,"isThisBranch":null,"mid":null,)"
                      R"("latitude":null,"longitude":null,"adImages":[]},"amt":10.0,"balance":35.5,)"
                      R"("tranDate":"2024-01-02T03:04:05.000Z","tranType":2})")
KELTH_RECORD_CONTRACT(GiftCardTransaction,
                      R"({"companyId":"c1","branchId":"b1","cardNumber":"6011000012345678","tranType":2,)"
                      R"("amt":10.0,"balance":10.0,"issueBy":7,"isActivated":true,)"
                      R"("tranDate":"2024-01-02T03:04:05.000","issuedDate":"2024-01-02T03:04:05.000",)"
                      R"("lastRefill":"2024-01-02T03:04:05.000"})")

TEST(GiftCard, EmptyCardAndHistoryRow) {
  // Missing text and numbers read as empty and 0, while a missing date stays null and is written
  // as null.
  auto card = fromJsonText<GiftCard>("{}");
  EXPECT_EQ(card.cardNumber, "");
  EXPECT_EQ(card.issuedBy, 0);
  EXPECT_TRUE(toJson(card)["issuedDate"].is_null());
  auto row = fromJsonText<GiftCardTransactionHistory>("{}");
  EXPECT_FALSE(row.branch);
  EXPECT_TRUE(toJson(row)["branch"].is_null());
}

// Builds a request in the state before a fill, with no type, terminal or dates set.
std::shared_ptr<GiftCardTransaction> builtRequest() {
  auto t = std::make_shared<GiftCardTransaction>();
  t->cardNumber = "6011000012345678";
  t->amt = 10;
  t->balance = 10;
  t->issueBy = 7;
  return t;
}

TEST(GiftCardTransaction, UnfilledRequest) {
  // A request can be written before it is filled, but it then carries type 0, is not activated and
  // has null dates.
  Json j = toJson(builtRequest());
  EXPECT_EQ(j["tranType"], 0);
  EXPECT_EQ(j["isActivated"], false);
  for (const char* k : {"tranDate", "issuedDate", "lastRefill"}) EXPECT_TRUE(j[k].is_null()) << k;
}

TEST(GiftCardTransaction, FillsSetTypeTerminalAndLocalDates) {
  // The last argument marks the time as UTC, so outside a UTC zone the dates below match only if
  // the fill converts them to local time.
  auto now = DateTime::fromFields(2024, 3, 5, 14, 30, 0, 0, 0, true);
  struct Case {
    // Both fills share one signature, so a member pointer lets the same checks run on each.
    void (GiftCardTransaction::*fill)(const TerminalIdentity&, const DateTime&);
    int type;
  };
  // Topping up sets type 2 and voiding sets type 5; all other expected values are the same.
  for (auto c : {Case{&GiftCardTransaction::topUpCard, 2}, Case{&GiftCardTransaction::voidCard, 5}}) {
    auto t = builtRequest();
    ((*t).*c.fill)(TerminalIdentity{"c1", "b1", "Main"}, now);
    Json j = toJson(t);
    EXPECT_EQ(j["tranType"], c.type);
    EXPECT_EQ(j["isActivated"], true);
    EXPECT_EQ(j["companyId"], "c1");
    EXPECT_EQ(j["branchId"], "b1");
    for (const char* k : {"tranDate", "issuedDate", "lastRefill"})
      EXPECT_EQ(j[k], now.toLocal().toIso()) << k;  // local, no zone suffix
    // A fill must leave the values from `builtRequest` as they were.
    EXPECT_EQ(j["cardNumber"], "6011000012345678");
    EXPECT_EQ(j["amt"], 10.0);
    EXPECT_EQ(j["issueBy"], 7);
  }
  // An empty identity does not stop the fill; the company and branch IDs become empty text.
  auto t = builtRequest();
  t->topUpCard(TerminalIdentity{}, now);
  EXPECT_EQ(t->companyId, "");
  EXPECT_EQ(t->branchId, "");
}

TEST(GiftCardTransaction, TextFormShowsOnlyLastFourOfTheCard) {
  std::string text = toText(*builtRequest());
  EXPECT_NE(text.find("cardNumber: ***5678"), std::string::npos) << text;
  EXPECT_EQ(text.find("60110000"), std::string::npos);
  // This number has fewer than four digits, so showing its last four would reveal it whole.
  EXPECT_EQ(toText(fromJsonText<GiftCard>(R"({"cardNumber":"123"})")).find("123"), std::string::npos);
}

TEST(TerminalIdentity, ReadsTheStoredIdsAndBranchName) {
  // The directory is declared before the storage, so it outlives it and is removed last. The
  // settings file starts out absent, which is why the first read finds no branch name.
  QTemporaryDir dir;
  LocalStorage storage(SpUtil::open(dir.filePath("settings.json")));
  EXPECT_EQ(TerminalIdentity::fromStorage(storage).branchName, "");
  storage.setCompanyId("c1");
  storage.setBranchId("b1");
  Branch branch;
  branch.name = "Main";
  storage.putObject<Branch>(LocalStorage::kBranch, branch);
  auto id = TerminalIdentity::fromStorage(storage);
  EXPECT_EQ(id.companyId, "c1");
  EXPECT_EQ(id.branchId, "b1");
  EXPECT_EQ(id.branchName, "Main");
  // Storing again under the same key replaces the earlier branch, so the name "Main" must not
  // linger.
  storage.putObject<Branch>(LocalStorage::kBranch, Branch{});  // a branch without a name
  EXPECT_EQ(TerminalIdentity::fromStorage(storage).branchName, "");
}

}  // namespace
}  // namespace kelth
