// Every cloud route as it leaves the terminal: method, path, query, headers
// and body, one row per operation.

#include <gtest/gtest.h>

#include "records/catalog/floor_section.h"
#include "records/customer/customer.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "records/wire/house_account_info.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/house_account_service.h"
#include "services/cloud/reward_customer_service.h"

namespace kelth {
namespace {

using testing::CloudTest;
using testing::QueryItems;
using testing::run;

// Lets each row of the route table reach any of the three services through one argument. The
// references must stay valid until the row's task has finished.
struct Clients {
  const CloudService& cloud;
  const RewardCustomerService& reward;
  const HouseAccountService& house;
};

// A header the row expects with this value, expects absent, or leaves to the platform.
struct Expect {
  // Absent is the default, so an expectation left unset demands that the header is missing and
  // does not ignore it.
  enum Kind { Value, Absent, Any } kind = Absent;
  std::string value;
  static Expect is(std::string v) { return {Value, std::move(v)}; }
  static Expect none() { return {Absent, {}}; }
  static Expect any() { return {Any, {}}; }
};

// One operation with the request it should produce. The rows fill the fields by position, so the
// four header expectations must stay in the order content type, device type, company and branch.
struct RouteCase {
  const char* name;
  std::function<QCoro::Task<>(const Clients&)> call;
  const char* method;
  std::string path;
  QueryItems query;
  Expect contentType, deviceType, companyId, branchId;
  // Left empty, it demands a request without any body.
  std::optional<Json> body;
};

// Builds a new record on each call. Rows call it once for the request and once for the expected
// body, so a change made by the service to its own copy cannot leak into the expectation.
std::shared_ptr<GiftCardTransaction> soldCard() {
  auto t = std::make_shared<GiftCardTransaction>();
  t->companyId = "co-1";
  t->branchId = "br-1";
  t->cardNumber = "6000111122223333";
  t->tranType = 2;
  t->amt = 10.0;
  return t;
}
std::shared_ptr<RewardTransaction> earned() {
  auto t = std::make_shared<RewardTransaction>();
  t->customerID = "cu-1";
  t->activityTypeID = 2;
  t->points = 12;
  return t;
}
std::shared_ptr<HouseAccountTransaction> payOff() {
  auto t = std::make_shared<HouseAccountTransaction>();
  t->customerID = "cu-1";
  t->activity = 1;
  t->creditAdjustment = 20.0;
  return t;
}
// The status is left unset when no house account is wanted, which is different from setting it to
// false. In the update rows this flag decides whether update_houseaccount=true joins the query.
std::shared_ptr<Customer> customer(bool houseAccount) {
  auto c = std::make_shared<Customer>();
  c->id = "cu-9";
  c->fName = "Ana";
  if (houseAccount) c->houseAccountStatus = true;
  return c;
}
// The space and the slash in the id have to be escaped to keep it one path segment: "fs 1/2"
// becomes fs%201%2F2.
std::shared_ptr<FloorSection> section() {
  auto s = std::make_shared<FloorSection>();
  s->id = "fs 1/2";
  s->name = "Patio";
  return s;
}

TEST_F(CloudTest, EveryRouteSendsItsPathQueryHeadersAndBody) {
  const Expect json = Expect::is("application/json");
  const Expect none = Expect::none();
  // The company id is stored twice with different values on purpose: co-1 in the branch and co-key
  // under the storage key. Each row thereby shows which source an operation reads, and getGiftCard
  // uses the key in its path and the branch in its header.
  const Expect branchCo = Expect::is("co-1");
  const Expect keyCo = Expect::is("co-key");
  // The two spellings of the device type are compared exactly, so a row that expects "pos" does
  // not accept "POS".
  const Expect pos = Expect::is("pos");
  const Expect POS = Expect::is("POS");
  // Operations whose query depends on their arguments have a row for each form. The TranDate
  // expected from deleteGiftCard is a constant, which works only because the service runs on a
  // fixed clock.
  const std::vector<RouteCase> cases = {
      {"getGiftCard", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getGiftCard("6000/1?.."); },
       "GET", "/api/v1/gift-cards/co-key/6000%2F1%3F..", {}, json, none, branchCo, none, {}},
      {"getGiftCardTransactionHistory",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getGiftCardTransactionHistory("6000"); },
       "GET", "/api/v1/gift-cards/co-key/6000/tran-history", {{"page", "1"}, {"limit", "100"}}, json, none,
       branchCo, none, {}},
      {"createGiftCard", [](const Clients& c) -> QCoro::Task<> {
         auto list = std::vector{soldCard()};  // g++ 12: no braced temporary inside a co_await
         // The list is moved into the call, so it must not be used again afterwards.
         co_await c.cloud.createGiftCard(std::move(list));
       },
       "POST", "/api/v1/gift-cards/purchase-multi", {}, json, POS, branchCo, none,
       toJson(std::vector{soldCard()})},
      {"adjustGiftCard", [](const Clients& c) -> QCoro::Task<> {
         auto list = std::vector{soldCard()};  // g++ 12: no braced temporary inside a co_await
         co_await c.cloud.adjustGiftCard(std::move(list));
       },
       "PUT", "/api/v1/gift-cards/adjust-multi", {}, json, none, branchCo, none, toJson(std::vector{soldCard()})},
      {"deleteGiftCard", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.deleteGiftCard("6000"); },
       "POST", "/api/v1/gift-cards/delete-card", {}, json, POS, branchCo, none,
       Json{{"CompanyId", "co-1"}, {"BranchId", "br-1"}, {"CardNumber", "6000"},
            {"TranDate", "2026-03-14T15:09:26.000"}}},
      {"getLoyaltyMember", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getLoyaltyMember("555 01"); },
       "GET", "/api/v1/reward-customer/find", {{"searchTerm", "555 01"}, {"withPhone", "true"}}, json, none,
       branchCo, none, {}},
      {"newLoyaltyMemberHistory",
       [](const Clients& c) -> QCoro::Task<> {
         auto list = std::vector{earned()};  // g++ 12: no braced temporary inside a co_await
         co_await c.cloud.newLoyaltyMemberHistory(std::move(list));
       },
       "POST", "/api/v1/reward-transaction/multi", {}, json, POS, branchCo, none, toJson(std::vector{earned()})},
      {"getLoyaltyMemberHistory without a day",
       [](const Clients& c) -> QCoro::Task<> {
         // The number 2 and false travel as sortBy and ascending. Without a day, both filter
         // parameters are left out and not sent empty.
         co_await c.cloud.getLoyaltyMemberHistory("cu-1", 2, false, std::nullopt);
       },
       "GET", "/api/v1/reward-transaction",
       {{"customer_id", "cu-1"}, {"sortBy", "2"}, {"ascending", "false"}, {"limit", "50"}}, json, none, branchCo,
       none, {}},
      {"getLoyaltyMemberHistory for a day",
       [](const Clients& c) -> QCoro::Task<> {
         // The time 15:09 is dropped. The filter runs from midnight on 14 March to midnight on 15
         // March, so it covers the whole day. The key filterendDate must keep this spelling to
         // match.
         co_await c.cloud.getLoyaltyMemberHistory("cu-1", 1, true, DateTime::fromFields(2026, 3, 14, 15, 9));
       },
       "GET", "/api/v1/reward-transaction",
       {{"customer_id", "cu-1"},
        {"sortBy", "1"},
        {"ascending", "true"},
        {"limit", "50"},
        {"filterStartDate", "2026-03-14T00:00:00.000"},
        {"filterendDate", "2026-03-15T00:00:00.000"}},
       json, none, branchCo, none, {}},
      {"getRewardSetting", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getRewardSetting(); }, "GET",
       "/api/v1/reward-setting", {}, json, none, branchCo, none, {}},
      {"getHouseAccount", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getHouseAccount("HA-1"); },
       "GET", "/api/v1/house-account/pos", {{"searchTerm", "HA-1"}}, json, none, branchCo, none, {}},
      {"newHouseAccountHistory",
       [](const Clients& c) -> QCoro::Task<> {
         auto list = std::vector{payOff()};  // g++ 12: no braced temporary inside a co_await
         co_await c.cloud.newHouseAccountHistory(std::move(list));
       },
       "POST", "/api/v1/house-account/pos/transactions", {}, json, POS, branchCo, none,
       toJson(std::vector{payOff()})},
      {"getHouseAccountHistory",
       [](const Clients& c) -> QCoro::Task<> {
         // Both ends are cut back to midnight of their own day. The end at 20:30 on 14 March
         // becomes 00:00 on the 14th and is not moved to the next day, unlike the end of the
         // reward history filter.
         co_await c.cloud.getHouseAccountHistory("cu-1", DateTime::fromFields(2026, 3, 1, 13, 0),
                                                 DateTime::fromFields(2026, 3, 14, 20, 30));
       },
       "GET", "/api/v1/house-account/pos/transactions",
       {{"SearchTerm", "cu-1"}, {"SDate", "2026-03-01T00:00:00.000"}, {"EDate", "2026-03-14T00:00:00.000"}}, json,
       none, branchCo, none, {}},
      {"findCustomer", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.findCustomer("555+01"); }, "GET",
       "/api/v1/customers/find", {{"searchTerm", "555+01"}}, json, pos, keyCo, none, {}},
      {"getCustomerBySearchTerm",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCustomerBySearchTerm("ana"); }, "GET",
       "/api/v1/customers/find", {{"searchTerm", "ana"}}, json, none, branchCo, none, {}},
      {"getCustomersBySearchTerm",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCustomersBySearchTerm("555"); }, "GET",
       "/api/v1/customers/pos", {{"phone", "555"}}, json, none, branchCo, none, {}},
      {"getCustomersBySearchTerm with a limit",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCustomersBySearchTerm("", 20); }, "GET",
       "/api/v1/customers/pos", {{"phone", ""}, {"limit", "20"}}, json, none, branchCo, none, {}},
      {"getCustomer", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCustomer("cu/1"); }, "GET",
       "/api/v1/customers/cu%2F1", {}, json, pos, none, none, {}},
      {"getCustomerById", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCustomerById("cu-1"); },
       "GET", "/api/v1/customers/cu-1", {}, json, pos, none, none, {}},
      {"createCustomer", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.createCustomer(customer(false)); },
       "POST", "/api/v1/customers", {}, json, pos, none, none, toJson(customer(false))},
      {"updateCustomer opening a house account",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.updateCustomer(customer(true)); }, "PUT",
       "/api/v1/customers/cu-9", {{"update_houseaccount", "true"}}, json, pos, none, none, toJson(customer(true))},
      {"updateCustomer", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.updateCustomer(customer(false)); },
       "PUT", "/api/v1/customers/cu-9", {}, json, pos, none, none, toJson(customer(false))},
      {"getCertificates", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.getCertificates(); }, "GET",
       "/api/v1/certificates", {}, json, none, branchCo, none, {}},
      {"saveFloorPlan", [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.saveFloorPlan(section()); },
       "PUT", "/api/v1/floor-section/fs%201%2F2", {}, json, pos, none, none, toJson(section())},
      {"findCustomerByPhoneNumber",
       [](const Clients& c) -> QCoro::Task<> { co_await c.cloud.findCustomerByPhoneNumber("5551230001"); }, "GET",
       "/api/v1/customers/pos/phone", {{"phone", "5551230001"}}, none, none, branchCo, none, {}},
      {"createRewardCustomer",
       [](const Clients& c) -> QCoro::Task<> { co_await c.reward.createRewardCustomer("cu-1"); }, "POST",
       "/api/v1/reward-customer", {{"customer_id", "cu-1"}}, Expect::any(), none, keyCo, Expect::is("br-key"), {}},
      {"getRewardCustomerById",
       [](const Clients& c) -> QCoro::Task<> { co_await c.reward.getRewardCustomerById("cu 1"); }, "GET",
       "/api/v1/reward-customer/cu%201", {}, none, none, none, none, {}},
      {"getHouseAccountById",
       [](const Clients& c) -> QCoro::Task<> { co_await c.house.getHouseAccountById("cu-1"); }, "GET",
       "/api/v1/house-account/pos", {{"searchTerm", "cu-1"}}, none, none, keyCo, none, {}},
  };

  const CloudService cloudService = service();
  const RewardCustomerService reward(bed.env(), base());
  const HouseAccountService house(bed.env(), base());
  const Clients clients{cloudService, reward, house};
  // Compares one header with its expectation, with the header's name added to the trace so that a
  // failure tells which of the four was wrong.
  const auto check = [](const standin::CloudStandin::Request& r, const char* header, const Expect& e) {
    SCOPED_TRACE(header);
    // Leaves before the count is taken, so the header may be present or missing. Only the
    // body-less POST of createRewardCustomer uses this, for its content type.
    if (e.kind == Expect::Any) return;
    // Demands exactly one occurrence, so a header that is sent twice fails even when both values
    // are right.
    EXPECT_EQ(r.headerCount(header), e.kind == Expect::Value ? 1 : 0);
    if (e.kind == Expect::Value) {
      EXPECT_EQ(r.header(header), e.value);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.call(clients));
    // Takes exactly one request for each row, so an operation that sent a second one would fail
    // here and not disturb the next row.
    const auto r = onlyRequest();
    EXPECT_EQ(r.method, c.method);
    // The path is compared in its escaped form, as in 6000%2F1%3F.., while the query is compared
    // as plain values such as "555 01".
    EXPECT_EQ(r.path, c.path);
    EXPECT_EQ(r.queryItems(), c.query);
    check(r, "content-type", c.contentType);
    check(r, "device_type", c.deviceType);
    check(r, "company_id", c.companyId);
    check(r, "branch_id", c.branchId);
    if (c.body) {
      // Compares parsed JSON and not text, so spacing in the body has no influence.
      EXPECT_EQ(r.json(), *c.body);
    } else {
      EXPECT_TRUE(r.body.empty()) << r.body;
    }
  }
  // Even the lookups that found nothing count as answered, so the whole table must pass without a
  // single report.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST_F(CloudTest, FindCustomerByPhoneNumberGoesToTheFlavourHostWhateverTheObjectHolds) {
  const CloudService elsewhere(bed.env(), "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort()),
                               base(), testing::fixedNow);
  cloud.addCustomer({{"id", "cu-7"}, {"fName", "Ana"}, {"phoneNumbers", {{{"phone", "5550007"}}}}});
  EXPECT_EQ(run(elsewhere.findCustomerByPhoneNumber("5550007")), "cu-7");
  EXPECT_EQ(onlyRequest().path, "/api/v1/customers/pos/phone");
}

}  // namespace
}  // namespace kelth
