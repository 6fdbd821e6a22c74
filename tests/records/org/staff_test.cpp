/*
 * Pins how a staff member's rights are worked out from the staff type linked to the record, how
 * secrets are kept out of the text form, and how the full name is put together. Most rights tests
 * build a Staff through staffWith, which puts a single link in permissionsList, then either ask
 * hasPermission about one right or scan the whole range with grantedPositions. kRightKeys ties
 * JSON keys to enum positions, so a change to the order of StaffPermission must be matched there
 * and in the numbers written into the tests.
 */
#include <gtest/gtest.h>

#include "records/org/staff.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// Expands to string literals only, so it can stand alone, be joined to the literals around it in
// the StaffStaffType contract, and be parsed at run time. The fail-closed test also reads it and
// needs accessOrdersPage to stay 2, the level that grants fullAccessOrder.
#define STAFF_TYPE_JSON \
  R"({"id":1,"companyID":"companyID","name":"name","employeeDiscount":10.5,)" \
  R"("colorCode":"colorCode","description":"description","isDeleted":false,)" \
  R"("timeInterval":8,"takeOrder":true,"openDrawer":false,"giftCardSell":true,)" \
  R"("certificateSell":true,"payout":false,"voidOrders":true,"tipAdjust":true,)" \
  R"("tipAdjustBatchClose":false,"customerInfo":true,"accessSummary":true,)" \
  R"("discountEmployee":false,"rewardReload":true,"rewardRedeem":true,)" \
  R"("priceOverride":false,"reopenOrders":true,"closeOut":true,"closeOutHistory":false,)" \
  R"("discountAll":true,"tipAdjustRefund":true,"terminalSetting":false,)" \
  R"("viewTransactions":true,"viewAllTransactions":true,"voidTransactions":false,)" \
  R"("floorPlanEdit":true,"changeServer":true,"taxExempt":false,"houseComp":true,)" \
  R"("approveOT":true,"surcharge":false,"modifyPayout":true,"acceptCash":true,)" \
  R"("removeLocks":false,"isForSelfOrderUser":true,"creditCardOnly":true,)" \
  R"("voidSide":false,"deleteItem":true,"splitOrder":true,"changeGuestNumber":false,)" \
  R"("accessOrdersPage":2,"switchTable":true,"comp":false,"combineOrder":true,)" \
  R"("accessPaymentPage":true,"allowDoPayment":false,"transferItem":true,)" \
  R"("shareTable":true,"reprint":false,"priceReduction":true,"qtyReduction":true,)" \
  R"("createHouseAccount":false,"editHouseAccountCreditLimit":true,)" \
  R"("editHouseAccountBillingDate":true,"editHouseAccountNumber":false,)" \
  R"("enableExistingHouseAccount":true,"disableHouseAccount":true,"changeItemInfo":false,)" \
  R"("paymentPermissions":[{"staffTypeId":1,"paymentTypeId":11}],)" \
  R"("closeOutAccessOption":"closeOutAccessOption"})"

KELTH_RECORD_CONTRACT(PaymentPermissions, R"({"staffTypeId":1,"paymentTypeId":3})")
KELTH_RECORD_CONTRACT(StaffType, STAFF_TYPE_JSON)
KELTH_RECORD_CONTRACT(StaffStaffType,
                      R"({"staffId":4,"staffTypeID":1,"staffType":)" STAFF_TYPE_JSON "}")
KELTH_RECORD_CONTRACT(
    Staff,
    R"({"id":4,"companyID":"c","branchID":"b","nickName":"Al","firstName":"Alan","lastName":"Li",)"
    R"("fileID":9,"posPin":"1234","employeeCard":"E-77","isUsingFingerprint":false,"active":true,)"
    R"("isDeleted":false,"isNeedClockIn":true,"isSuperUser":false,"isSelfOrderUser":false,)"
    R"("permissionsList":[{"staffId":4,"staffTypeID":1,"staffType":null}]})")

// The rights keys in StaffPermission order; the access level stands at 38 and 39.
const std::vector<std::string> kRightKeys = {
    "takeOrder", "openDrawer", "giftCardSell", "certificateSell", "payout", "voidOrders",
    "tipAdjust", "tipAdjustBatchClose", "customerInfo", "accessSummary", "discountEmployee",
    "rewardReload", "rewardRedeem", "priceOverride", "reopenOrders", "closeOut", "closeOutHistory",
    "discountAll", "tipAdjustRefund", "terminalSetting", "viewTransactions", "viewAllTransactions",
    "voidTransactions", "floorPlanEdit", "changeServer", "taxExempt", "houseComp", "approveOT",
    "surcharge", "modifyPayout", "acceptCash", "removeLocks", "isForSelfOrderUser", "creditCardOnly",
    "voidSide", "deleteItem", "splitOrder", "changeGuestNumber", "", "", "switchTable", "comp",
    "combineOrder", "accessPaymentPage", "allowDoPayment", "transferItem", "shareTable", "reprint",
    "priceReduction", "qtyReduction", "createHouseAccount", "editHouseAccountCreditLimit",
    "editHouseAccountBillingDate", "editHouseAccountNumber", "enableExistingHouseAccount",
    "disableHouseAccount"};

// The link carries no ids, only the staff type, so what the resulting Staff grants comes from the
// keys passed in.
Staff staffWith(const Json& staffType) {
  return fromJson<Staff>(Json{{"permissionsList", Json::array({Json{{"staffType", staffType}}})}});
}

// Asks about each position from 0 up, so the result is in ascending order. Expected lists are
// compared element by element and must be ascending too, as in {11, 57}.
std::vector<int> grantedPositions(const Staff& s) {
  std::vector<int> out;
  for (int i = 0; i < int(kStaffPermissionCount); ++i)
    if (s.hasPermission(StaffPermission(i))) out.push_back(i);
  return out;
}

// The other tests use raw numbers for positions, so the numeric values are fixed here first.
TEST(StaffPermission, NamesAndPositions) {
  EXPECT_EQ(kStaffPermissionCount, 59u);
  EXPECT_EQ(int(StaffPermission::voidOrders), 5);
  EXPECT_EQ(int(StaffPermission::closeOutAccess), 15);
  EXPECT_EQ(int(StaffPermission::accessOrderPage), 38);
  EXPECT_EQ(int(StaffPermission::fullAccessOrder), 39);
  EXPECT_EQ(int(StaffPermission::changeItemInfo), 58);
  EXPECT_EQ(toString(StaffPermission::takeOrder), "StaffPermission.takeOrder");
  EXPECT_EQ(staffPermissionName(StaffPermission::reward), "reward");
  // The table covers positions 0 to 55. Position 15 is skipped because the enum calls it
  // closeOutAccess while its JSON key is closeOut; 38 and 39 are skipped because their table
  // entries are empty.
  for (int i = 0; i < 56; ++i) {
    if (i != 15 && i != 38 && i != 39) {
      EXPECT_EQ(staffPermissionName(StaffPermission(i)), kRightKeys[size_t(i)]) << i;
    }
  }
  // 59 is one past the last position, and its name must come back empty.
  EXPECT_EQ(staffPermissionName(StaffPermission(59)), "");
}

// Sets one key at a time and compares the full list of granted positions, so a key wired to a
// neighbour's position fails, and so does a key that grants something extra.
TEST(StaffRights, EachRightKeyGrantsItsOwnPosition) {
  for (int i = 0; i < 56; ++i) {
    // The two empty slots depend on the numeric accessOrdersPage, not on a true or false key, and
    // have their own test below.
    if (kRightKeys[size_t(i)].empty()) continue;
    SCOPED_TRACE(kRightKeys[size_t(i)]);
    std::vector<int> expected = {i};
    if (i == 11 || i == 12) expected.push_back(57);  // either reward right
    EXPECT_EQ(grantedPositions(staffWith(Json{{kRightKeys[size_t(i)], true}})), expected);
  }
  EXPECT_EQ(grantedPositions(staffWith(Json{{"changeItemInfo", true}})), (std::vector<int>{58}));
  // Position 56 has no boolean key: a discount above zero grants it, even one as small as 0.01. It
  // is separate from discountEmployee, which grants position 10.
  EXPECT_EQ(grantedPositions(staffWith(Json{{"employeeDiscount", 0.01}})), (std::vector<int>{56}));
  EXPECT_TRUE(grantedPositions(staffWith(Json{{"employeeDiscount", 0}, {"discountEmployee", false}})).empty());
}

// Level 1 opens the order page and level 2 adds full access, but level 3 opens only the page, so
// full access must be tested as equal to 2 and not as 2 or more. Null, 0 and -1 grant neither.
TEST(StaffRights, AccessLevelTakesTwoPositions) {
  struct Case {
    Json level;
    bool orderPage;
    bool fullAccess;
  };
  for (const auto& c : {Case{nullptr, false, false}, Case{0, false, false}, Case{1, true, false},
                        Case{2, true, true}, Case{3, true, false}, Case{-1, false, false}}) {
    const Staff s = staffWith(Json{{"accessOrdersPage", c.level}});
    EXPECT_EQ(s.hasPermission(StaffPermission::accessOrderPage), c.orderPage) << c.level;
    EXPECT_EQ(s.hasPermission(StaffPermission::fullAccessOrder), c.fullAccess) << c.level;
  }
}

// The wider right does not imply the narrower one: with only viewAllTransactions set, position 20
// must still answer false.
TEST(StaffRights, PositionTwentyAnswersViewTransactionsOnly) {
  const Staff s = staffWith(Json{{"viewTransactions", false}, {"viewAllTransactions", true}});
  EXPECT_FALSE(s.hasPermission(StaffPermission::viewTransactions));
  EXPECT_TRUE(s.hasPermission(StaffPermission::viewAllTransactions));
}

TEST(StaffRights, UndeterminedCasesFailClosed) {
  const Json all = Json::parse(STAFF_TYPE_JSON);
  // Shows first that this staff type does grant rights, so the refusals below come from the
  // missing link or type and not from the data.
  EXPECT_TRUE(staffWith(all).hasPermission(StaffPermission::fullAccessOrder));

  // With an empty permissionsList there is no first link to read, so rightsType has nothing to
  // give and each right is refused.
  Staff noLinks;
  EXPECT_TRUE(grantedPositions(noLinks).empty());
  EXPECT_FALSE(noLinks.rightsType());

  // Here a link exists but holds no staff type, only its id. The id alone must grant nothing.
  const auto noType = fromJsonText<Staff>(R"({"permissionsList":[{"staffTypeID":1}]})");
  EXPECT_TRUE(grantedPositions(noType).empty());

  // Only the first link counts, even when a later one grants everything.
  Staff firstEmpty = noType;
  firstEmpty.permissionsList.push_back(staffWith(all).permissionsList.front());
  EXPECT_TRUE(grantedPositions(firstEmpty).empty());

  const Staff rich = staffWith(all);
  // Values outside 0 to 58 are refused even for a staff type with many rights; 59 is the first one
  // past the end.
  for (int bad : {-1, 59, 1000}) EXPECT_FALSE(rich.hasPermission(StaffPermission(bad))) << bad;
}

// The pin and the employee card must not show up in the text form. The pin becomes three stars
// with no trailing digits, unlike card numbers, which keep their last four.
TEST(Staff, SecretsAreMaskedInTheTextForm) {
  const auto s = fromJsonText<Staff>(R"({"posPin":"8642","employeeCard":"CARD-9931"})");
  const std::string text = toText(s);
  EXPECT_EQ(text.find("8642"), std::string::npos);
  EXPECT_EQ(text.find("CARD-9931"), std::string::npos);
  EXPECT_NE(text.find("posPin: ***"), std::string::npos);
  EXPECT_EQ(s.nickName, "");
  const auto link = fromJsonText<StaffStaffType>(R"({"staffTypeID":3})");
  // The JSON key is staffTypeID but the member is staffTypeId. The text form uses the member's
  // spelling, while reading and writing JSON must keep the key's.
  EXPECT_EQ(link.staffTypeId, 3);
  EXPECT_NE(toText(link).find(", staffTypeId: 3"), std::string::npos);
  EXPECT_TRUE(toJson(link).contains("staffTypeID"));
}

TEST(Staff, FullNameIsTrimmed) {
  struct Case {
    const char* json;
    const char* name;
  };
  // With one name missing, the space between the names must not be left at either end. Spaces that
  // came with the names are also cut from the ends, so "  Ann" and "Lee  " give "Ann Lee".
  for (auto c : {Case{R"({"firstName":"Ann","lastName":"Lee"})", "Ann Lee"},
                 Case{R"({"firstName":"Ann"})", "Ann"}, Case{R"({"lastName":"Lee"})", "Lee"},
                 Case{R"({"firstName":"  Ann","lastName":"Lee  "})", "Ann Lee"}, Case{"{}", ""}})
    EXPECT_EQ(fromJsonText<Staff>(c.json).getFullName(), c.name) << c.json;
}

}  // namespace
}  // namespace kelth
