/*
 * Checks customer, phone, address and membership records: their JSON forms, their display texts
 * and their partial copies. Two shared JSON texts feed both the record contracts and the
 * individual tests, so a change to either text reaches several checks. The display tests fix how
 * missing, empty and padded parts are treated, and the copy test fixes which objects a copy shares
 * with its source.
 */
#include <gtest/gtest.h>

#include "records/customer/customer.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// This is a macro because neighbouring string literals join only at compile time, which lets
// `fullCustomer` splice the same membership into its own text. The last purchase date has a space
// and no zone, unlike the creation date, and a later test expects it back unchanged.
#define KELTH_FULL_MEMBERSHIP                                                                  \
  R"({"customerID":"cu1","referralID":"r1","referralReference":{"by":"x"},"companyID":"c1",)" \
  R"("branchID":"b1","points":120,"prepaidAmt":15.5,"lifetimePoints":900,)"                   \
  R"("lifetimePrepaidAmt":40.0,"giftCardAmt":0.0,"lifetimeGiftCardAmt":5.0,"rewardLvId":"l1",)" \
  R"("createDate":"2023-01-02T03:04:05.000Z","lastPurchaseDate":"2024-02-01 10:00",)"           \
  R"("rewardLv":{"id":"l1","companyID":"c1","name":"Gold","minPoints":100,"color":"#fc0",)"    \
  R"("discount":true,"discountDesc":"5%","discountPerc":5.0,"multiplyPoints":false,)"          \
  R"("pointMultiplierDesc":null,"pointMultiplier":null,"bdayReward":false,"bdayRewardDesc":null,)" \
  R"("bdayRewardItemDisc":null,"bdayRewardItemDiscPerc":null,"bdayRewardItemDiscMax":null,)"   \
  R"("bdayRewardItemLimit":null,"bdayRewardOrderDisc":null,"bdayRewardOrderDiscPerc":null,)"   \
  R"("bdayRewardOrderDiscMax":null,"bdayRewardPoint":null,"bdayRewardPointMultiplier":null,)"  \
  R"("inStoreBenefit":null,"bdayRewardDiscItems":null,"inStoreBenefits":null}})"

KELTH_RECORD_CONTRACT(PhoneNumber,
                      R"({"id":1,"customerID":"cu1","companyID":"c1","phone":"5551234","extension":"12"})")
KELTH_RECORD_CONTRACT(CustomerAddress,
                      R"({"id":3,"customerID":"cu1","street":"1 Main St","city":"Springfield",)"
                      R"("state":"IL","postalCode":"62701","latitude":39.8,"longitude":-89.6,)"
                      R"("organization":"Acme","address2":"Suite 2","index":0})")
KELTH_RECORD_CONTRACT(CustomerMembership, KELTH_FULL_MEMBERSHIP,
                      {"referralReference", "lastPurchaseDate"})

const char* fullCustomer() {
  // The values cover mixed shapes: `groups` holds a number and a text, and `groupOptions` an
  // object, a number, a null and a text. The membership is joined in at the end, followed by the
  // brace that closes the customer.
  return R"({"id":"cu1","companyID":"c1","fName":"Ann","lName":"Lee",)"
         R"("birthday":"1990-05-06T00:00:00.000","gender":"F","branchID":"b1","email":"a@example.com",)"
         R"("createDate":"2023-01-02T03:04:05.000Z","firstVisit":"2023-01-02T03:04:05.000Z",)"
         R"("visits":12,"notes":"likes tea","isDeleted":false,"imageId":5,"lastBranchId":"b1",)"
         R"("lastActive":"2024-01-02T03:04:05.000Z","vipCardID":"V1","customerLoginId":"L1",)"
         R"("emailMarketingSubcription":true,"smsMarketingSubcription":false,"orderChannel":"pos",)"
         R"("spending":250.75,"spendingCount":9,"houseAccountAvailableCredit":80.0,)"
         R"("houseAccountCurrentBalance":20.0,"isHouseAccount":true,"usingHouseAccount":false,)"
         R"("houseAccountNumber":"HA-1","houseAccountTotalCreditLimit":100.0,)"
         R"("houseAccountPaymentDueDate":15,"houseAccountReportDate":1,"houseAccountStatus":true,)"
         R"("houseAccountCreateDate":"2023-06-01T00:00:00.000Z",)"
         R"("houseAccountLastPurchaseDate":"2024-01-01T00:00:00.000Z",)"
         R"("houseAccountTotalConsumptions":300.0,"houseAccountOverduePaymentCount":0,)"
         R"("houseAccountTotalPurchaseCount":4,"referralCode":{"code":"X1"},"isMember":true,)"
         R"("creditLimit":100.0,"paymentDueDate":15,"reportDate":1,"groups":[1,"vip"],)"
         R"("branch":{"id":"b1"},"lastBranch":null,)"
         R"("phoneNumbers":[{"id":1,"customerID":"cu1","companyID":"c1","phone":"5551234","extension":null}],)"
         R"("addresses":[{"id":3,"customerID":"cu1","street":"1 Main St","city":"Springfield",)"
         R"("state":"IL","postalCode":"62701","latitude":null,"longitude":null,"organization":null,)"
         R"("address2":null,"index":0}],"image":null,"groupOptions":[{"a":1},2,null,"t"],)"
         R"("customerLogin":{"x":true},"invoices":[],"syncMongoStatus":1,)"
         R"("customerMembership":)" KELTH_FULL_MEMBERSHIP "}";
}

KELTH_RECORD_CONTRACT(Customer, fullCustomer(),
                      {"notes", "lastBranchId", "referralCode", "groups", "branch", "lastBranch",
                       "image", "customerLogin", "invoices"})

TEST(Customer, AbsentListsAndMembership) {
  // A missing phone list reads as empty, but a missing address list stays null, and each is
  // written back the same way. Code that walks the addresses must therefore check for null first.
  auto c = fromJsonText<std::shared_ptr<Customer>>(R"({"customerMembership":null})");
  EXPECT_TRUE(c->phoneNumbers.empty());
  EXPECT_FALSE(c->addresses);
  EXPECT_FALSE(c->customerMembership);
  Json j = toJson(c);
  // The input had a single key, so the other keys come from writing absent fields too instead of
  // leaving them out.
  EXPECT_EQ(j.size(), 53u);
  EXPECT_EQ(j["phoneNumbers"], Json::array());
  EXPECT_TRUE(j["addresses"].is_null());
  EXPECT_TRUE(j["customerMembership"].is_null());

  // An empty membership reads its customer ID as empty text and its totals as zero, not as null.
  auto m = fromJsonText<CustomerMembership>("{}");
  EXPECT_EQ(m.customerID, "");
  EXPECT_EQ(m.points, 0);
  EXPECT_EQ(m.prepaidAmt, 0.0);
  EXPECT_EQ(m.lifetimePoints, 0);
}

TEST(Customer, AnyJsonSurvivesAndMembershipsCompareByValue) {
  auto c = fromJsonText<std::shared_ptr<Customer>>(fullCustomer());
  // Comparing the dumped text also proves that the order and the JSON type of each element
  // survive.
  EXPECT_EQ(toJson(c)["groupOptions"].dump(), R"([{"a":1},2,null,"t"])");
  EXPECT_EQ(toJson(c)["customerMembership"]["lastPurchaseDate"], "2024-02-01 10:00");
  auto d = fromJsonText<std::shared_ptr<Customer>>(fullCustomer());
  // Customers are held by shared pointer, so this compares addresses and two reads of the same
  // text differ. The memberships below are dereferenced and compare by content.
  EXPECT_NE(c, d);
  EXPECT_EQ(*c->customerMembership, *d->customerMembership);
  EXPECT_EQ(c->customerMembership->rewardLv->name, "Gold");
}

TEST(Customer, FullName) {
  struct Case {
    const char* first;
    const char* last;
    const char* full;
  };
  // Without a first name the result is empty, even when a last name exists. Otherwise the two are
  // joined with a space and only the outside is trimmed: " Ann " and "Lee " keep two spaces
  // between them, and an empty last name leaves no trailing space.
  for (auto c : {Case{"Ann", "Lee", "Ann Lee"}, Case{"Ann", "", "Ann"}, Case{"", "Lee", ""},
                 Case{" Ann ", "Lee ", "Ann  Lee"}, Case{"Mary Ann", "de la Cruz", "Mary Ann de la Cruz"}}) {
    Customer cu;
    cu.fName = c.first;
    cu.lName = c.last;
    EXPECT_EQ(cu.getFullName(), c.full) << "[" << c.first << "][" << c.last << "]";
  }
}

TEST(Customer, DefaultPhoneIsFirstStoredText) {
  auto phone = [](std::optional<std::string> p, std::optional<std::string> ext = std::nullopt) {
    auto n = std::make_shared<PhoneNumber>();
    n->phone = std::move(p);
    n->extension = std::move(ext);
    return n;
  };
  Customer c;
  EXPECT_EQ(c.getDefaultPhoneNumber(), "");
  // A null phone and an empty one are both passed over, so a list can have entries and still yield
  // no default number.
  c.phoneNumbers = {phone(std::nullopt), phone("")};
  EXPECT_EQ(c.getDefaultPhoneNumber(), "");
  c.phoneNumbers.push_back(phone("5551234", "9"));
  c.phoneNumbers.push_back(phone("5559999"));
  // The third entry is the first with text. Its extension "9" is not part of the default number.
  EXPECT_EQ(c.getDefaultPhoneNumber(), "5551234");
}

TEST(PhoneNumber, FullPhoneNumber) {
  PhoneNumber p;
  p.phone = "5551234";
  EXPECT_EQ(p.getFullPhoneNumber(), "5551234");
  // An empty extension counts as none, so no bare "x" is appended.
  p.extension = "";
  EXPECT_EQ(p.getFullPhoneNumber(), "5551234");
  p.extension = "12";
  EXPECT_EQ(p.getFullPhoneNumber(), "5551234x12");
  EXPECT_EQ(PhoneNumber{}.getFullPhoneNumber(), "");
}

TEST(CustomerAddress, FullAddress) {
  auto address = [](std::optional<std::string> org, std::optional<std::string> street,
                    std::optional<std::string> line2, std::optional<std::string> city,
                    std::optional<std::string> state, std::optional<std::string> zip) {
    CustomerAddress a;
    a.organization = std::move(org);
    a.street = std::move(street);
    a.address2 = std::move(line2);
    a.city = std::move(city);
    a.state = std::move(state);
    a.postalCode = std::move(zip);
    return a;
  };
  struct Case {
    CustomerAddress a;
    const char* full;
  };
  // The organization, street and second line are trimmed, and each is dropped together with its
  // comma when missing or empty. The city, state and postal code are placed as stored: "
  // Springfield" leads to two spaces after the comma, and a missing city leaves ", , IL ".
  for (const auto& c : std::vector<Case>{
           {address(" Acme ", " 1 Main St ", " Suite 2 ", "Springfield", "IL", "62701"),
            "Acme, 1 Main St, Suite 2, Springfield, IL 62701"},
           {address(std::nullopt, "1 Main St", std::nullopt, "Springfield", "IL", "62701"),
            "1 Main St, Springfield, IL 62701"},
           {address("", "1 Main St", "", " Springfield", "IL", "62701 "),
            "1 Main St,  Springfield, IL 62701 "},
           // Missing parts show as nothing, never as "null".
           {address(std::nullopt, "1 Main St", std::nullopt, std::nullopt, "IL", std::nullopt),
            "1 Main St, , IL "},
           {address(std::nullopt, std::nullopt, std::nullopt, "Springfield", "IL", "62701"),
            "Springfield, IL 62701"}}) {
    EXPECT_EQ(c.a.getFullAddress(), c.full);
  }
}

TEST(Customer, CopyWithKeepsOrReplacesFieldsAndSharesElements) {
  auto c = fromJsonText<std::shared_ptr<Customer>>(fullCustomer());
  auto same = c->copyWith();
  EXPECT_NE(same, c);
  EXPECT_EQ(toJson(same), toJson(c));
  // Equal pointers mean that a change made to a phone record through one customer shows in the
  // other. Only the customer itself is a new object.
  EXPECT_EQ(same->phoneNumbers[0], c->phoneNumbers[0]);  // the phone records are shared

  // Nullable fields have three states here. A field left out or set to a plain `nullopt` is kept,
  // a typed empty optional clears it, and a value replaces it. The explicit type on `email` is
  // needed, because a bare `nullopt` there would mean "not given".
  auto edited = c->copyWith({.fName = "Bea", .email = std::optional<std::string>{},
                             .notes = Json("vip"), .vipCardID = std::nullopt});
  EXPECT_EQ(edited->fName, "Bea");
  EXPECT_EQ(edited->lName, "Lee");
  EXPECT_FALSE(edited->email);                 // given as none
  EXPECT_EQ(edited->vipCardID, "V1");          // not given
  EXPECT_EQ(edited->notes, "vip");
  EXPECT_EQ(c->fName, "Ann");

  auto a = c->addresses->front()->copyWith({.street = "2 Elm St", .index = 1});
  EXPECT_EQ(*a->street, "2 Elm St");
  EXPECT_EQ(*a->city, "Springfield");
  EXPECT_EQ(*a->index, 1);
  // The source phone has a null extension, so the "x7" can only come from the copy's argument.
  auto p = c->phoneNumbers[0]->copyWith({.extension = "7"});
  EXPECT_EQ(p->getFullPhoneNumber(), "5551234x7");
}

}  // namespace
}  // namespace kelth
