// What a failed cloud call does to each operation: reported once where the
// interceptor is attached and never where it is not; the operation fails
// unless it names a fallback. Also the requests that are never sent.

#include <gtest/gtest.h>

#include <QLoggingCategory>

#include "records/catalog/floor_section.h"
#include "records/customer/customer.h"
#include "records/customer/gift_card.h"
#include "records/customer/house_account.h"
#include "records/customer/reward_transaction.h"
#include "records/org/reward_setting.h"
#include "records/wire/house_account_info.h"
#include "records/wire/reward_customer_info.h"
#include "services/cloud/cloud_error.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/house_account_service.h"
#include "services/cloud/reward_customer_service.h"

namespace kelth {
namespace {

using testing::CloudTest;
using testing::named;
using testing::one;
using testing::run;

// Gives every table row one argument from which it can reach any of the three services. It holds
// references only, so the services must outlive each task started with it.
struct Clients {
  const CloudService& cloud;
  const RewardCustomerService& reward;
  const HouseAccountService& house;
};

// A 404 shows the difference: a Shared operation reads it as an answer, while an Own operation
// fails with RequestError. A 500 fails both.
enum class Frame { Shared, Own };  // statuses up to 499 are answers, or 2xx only

// One operation and how it is expected to meet a failure. The two flags are independent:
// updateCustomer is both reported and caught, getCustomerById is caught but not reported, and
// findCustomerByPhoneNumber is neither.
struct Op {
  const char* name;
  std::function<QCoro::Task<>(const Clients&)> call;
  Frame frame;
  bool intercepted;
  bool catchesFailures;
};

// Sets only the id, because saveFloorPlan puts it into the request path.
std::shared_ptr<FloorSection> section() {
  auto s = std::make_shared<FloorSection>();
  s->id = "fs-1";
  return s;
}

// Lists the operations for both the fault table and the missing-identity test, which looks rows up
// by name, so names must stay unique and match the spelling used there. The lambdas capture
// nothing, so their coroutines depend on no closure object, only on the Clients reference they are
// given.
std::vector<Op> allOps() {
  using C = const Clients&;
  return {
      {"getGiftCard", [](C c) -> QCoro::Task<> { co_await c.cloud.getGiftCard("6000"); }, Frame::Shared, true, false},
      {"getGiftCardTransactionHistory",
       [](C c) -> QCoro::Task<> { co_await c.cloud.getGiftCardTransactionHistory("6000"); }, Frame::Shared, true, false},
      {"createGiftCard", [](C c) -> QCoro::Task<> { co_await c.cloud.createGiftCard(one<GiftCardTransaction>()); },
       Frame::Shared, true, false},
      {"adjustGiftCard", [](C c) -> QCoro::Task<> { co_await c.cloud.adjustGiftCard(one<GiftCardTransaction>()); },
       Frame::Shared, true, false},
      {"deleteGiftCard", [](C c) -> QCoro::Task<> { co_await c.cloud.deleteGiftCard("6000"); }, Frame::Shared, true,
       false},
      {"getLoyaltyMember", [](C c) -> QCoro::Task<> { co_await c.cloud.getLoyaltyMember("555"); }, Frame::Shared, true,
       false},
      {"newLoyaltyMemberHistory",
       [](C c) -> QCoro::Task<> { co_await c.cloud.newLoyaltyMemberHistory(one<RewardTransaction>()); }, Frame::Shared,
       true, false},
      {"getLoyaltyMemberHistory",
       [](C c) -> QCoro::Task<> { co_await c.cloud.getLoyaltyMemberHistory("cu-1", 1, true, std::nullopt); },
       Frame::Shared, true, false},
      {"getRewardSetting", [](C c) -> QCoro::Task<> { co_await c.cloud.getRewardSetting(); }, Frame::Shared, true,
       false},
      {"getHouseAccount", [](C c) -> QCoro::Task<> { co_await c.cloud.getHouseAccount("HA-1"); }, Frame::Shared, true,
       false},
      {"newHouseAccountHistory",
       [](C c) -> QCoro::Task<> { co_await c.cloud.newHouseAccountHistory(one<HouseAccountTransaction>()); },
       Frame::Shared, true, false},
      {"getHouseAccountHistory",
       [](C c) -> QCoro::Task<> {
         // The same instant serves as start and end, since only the fate of the request matters
         // here and not the range.
         co_await c.cloud.getHouseAccountHistory("cu-1", testing::fixedNow(), testing::fixedNow());
       },
       Frame::Shared, true, false},
      {"findCustomer", [](C c) -> QCoro::Task<> { co_await c.cloud.findCustomer("555"); }, Frame::Own, true, false},
      {"getCustomerBySearchTerm", [](C c) -> QCoro::Task<> { co_await c.cloud.getCustomerBySearchTerm("555"); },
       Frame::Own, true, false},
      {"getCustomersBySearchTerm", [](C c) -> QCoro::Task<> { co_await c.cloud.getCustomersBySearchTerm("555"); },
       Frame::Own, true, false},
      {"getCustomer", [](C c) -> QCoro::Task<> { co_await c.cloud.getCustomer("cu-1"); }, Frame::Own, true, false},
      {"getCustomerById", [](C c) -> QCoro::Task<> { co_await c.cloud.getCustomerById("cu-1"); }, Frame::Own, false,
       true},
      {"createCustomer", [](C c) -> QCoro::Task<> { co_await c.cloud.createCustomer(named()); }, Frame::Own, true,
       false},
      {"updateCustomer", [](C c) -> QCoro::Task<> { co_await c.cloud.updateCustomer(named()); }, Frame::Own, true,
       true},
      {"getCertificates", [](C c) -> QCoro::Task<> { co_await c.cloud.getCertificates(); }, Frame::Own, true, false},
      {"saveFloorPlan", [](C c) -> QCoro::Task<> { co_await c.cloud.saveFloorPlan(section()); }, Frame::Own, true,
       false},
      {"findCustomerByPhoneNumber", [](C c) -> QCoro::Task<> { co_await c.cloud.findCustomerByPhoneNumber("555"); },
       Frame::Own, false, false},
      {"createRewardCustomer", [](C c) -> QCoro::Task<> { co_await c.reward.createRewardCustomer("cu-1"); },
       Frame::Own, false, true},
      {"getRewardCustomerById", [](C c) -> QCoro::Task<> { co_await c.reward.getRewardCustomerById("cu-1"); },
       Frame::Own, false, true},
      {"getHouseAccountById", [](C c) -> QCoro::Task<> { co_await c.house.getHouseAccountById("cu-1"); }, Frame::Own,
       false, true},
  };
}

enum class Outcome { Answered, Failed };

// Counts only RequestError as a failed operation. Any other exception, such as CloudSetupError,
// passes through and fails the test instead of being mistaken for an expected outcome.
Outcome outcomeOf(QCoro::Task<> task) {
  try {
    // A coroutine keeps its exception in the task until it is awaited, so the waiting has to
    // happen inside this try block.
    run(std::move(task));
    return Outcome::Answered;
  } catch (const RequestError&) {
    return Outcome::Failed;
  }
}

// Runs every operation against every fault and works out two expectations separately: whether the
// reporter hears of it, and whether the caller sees an exception.
TEST_F(CloudTest, FaultTableReportsOnceWhereInterceptedAndFailsUnlessAFallbackIsNamed) {
  enum class Fault { ServerError, Refused, NotJson, NotFoundWithBody };
  const std::vector<std::pair<const char*, Fault>> faults = {
      {"500", Fault::ServerError}, {"refused", Fault::Refused}, {"not JSON", Fault::NotJson},
      {"404 with a body", Fault::NotFoundWithBody}};
  const std::string refusedBase = "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort());
  for (const auto& [faultName, fault] : faults) {
    SCOPED_TRACE(faultName);
    std::string target = base();
    switch (fault) {
      case Fault::ServerError: cloud.failWith(500, R"({"code":500,"message":"cloud down"})"); break;
      case Fault::Refused: target = refusedBase; break;
      // Status 200 makes this a success as far as the request goes. Only the body is unreadable,
      // so nothing is reported and each operation gives its own fallback.
      case Fault::NotJson: cloud.failWith(200, "<html>maintenance</html>", "text/html"); break;
      case Fault::NotFoundWithBody: cloud.failWith(404, R"({"code":404,"message":"no such thing"})"); break;
    }
    // The services receive their addresses when they are built, so they are made anew for each
    // fault. Both of CloudService's addresses get the same target, because
    // findCustomerByPhoneNumber uses the second one and would otherwise miss the refused
    // connection.
    const CloudService cloudService(bed.env(), target, target, testing::fixedNow);
    const RewardCustomerService reward(bed.env(), target);
    const HouseAccountService house(bed.env(), target);
    const Clients clients{cloudService, reward, house};
    for (const Op& op : allOps()) {
      SCOPED_TRACE(op.name);
      // The reporter keeps counting across all rows and faults, so each row is judged by the
      // difference from this value.
      const std::size_t before = bed.reporter->reports();
      const Outcome outcome = outcomeOf(op.call(clients));
      // Decides whether the request itself counts as failed. With the 404, getCustomer fails
      // because it is an Own operation, while getGiftCard is Shared and still gets an answer.
      const bool failedRequest = fault == Fault::ServerError || fault == Fault::Refused ||
                                 (fault == Fault::NotFoundWithBody && op.frame == Frame::Own);
      // Reporting does not depend on the frame. For getGiftCard the 404 is an answer to the caller
      // and yet causes one report.
      const bool reported = op.intercepted && fault != Fault::NotJson;
      EXPECT_EQ(bed.reporter->reports() - before, reported ? 1u : 0u);
      // For a 500, updateCustomer gives one report and an answer, findCustomer gives one report
      // and an exception, and findCustomerByPhoneNumber gives an exception without a report.
      EXPECT_EQ(outcome, failedRequest && !op.catchesFailures ? Outcome::Failed : Outcome::Answered);
    }
  }
  // The alert shows the cloud's own text.
  EXPECT_NE(std::find(bed.reporter->alerts.begin(), bed.reporter->alerts.end(),
                      R"({"code":404,"message":"no such thing"})"),
            bed.reporter->alerts.end());
}

TEST_F(CloudTest, OperationsFallBackToTheirOwnAnswersOnFailure) {
  cloud.failWith(500, R"({"code":500,"message":"cloud down"})");
  const CloudService s = service();
  // The cloud's text "cloud down" does not reach the caller here. Each write substitutes its own
  // wording, and the two wordings differ.
  EXPECT_EQ(run(s.updateCustomer(named())), (CustomResponse{500, "Sorry, something wrong", std::nullopt}));
  EXPECT_FALSE(run(s.getCustomerById("cu-1")));
  const RewardCustomerService reward(bed.env(), base());
  EXPECT_EQ(run(reward.createRewardCustomer("cu-1")),
            (CustomResponse{500, "Something wrong, please try later", std::nullopt}));
}

TEST_F(CloudTest, WithoutWhatItsHeadersNeedNothingIsSent) {
  // One piece of identity to remove, and operations that cannot build their request without it.
  struct Missing {
    const char* name;
    std::function<void()> arrange;
    std::vector<const char*> ops;  // the operations that cannot be built
  };
  // The identity has two sources, the stored branch and the storage keys. getGiftCard appears
  // under both because its path uses the companyId key and its header the branch's company, while
  // createRewardCustomer needs only the two keys.
  const std::vector<Missing> cases = {
      {"no stored branch", [this] { forgetBranch(); },
       {"getGiftCard", "getGiftCardTransactionHistory", "createGiftCard", "adjustGiftCard", "deleteGiftCard",
        "getLoyaltyMember", "newLoyaltyMemberHistory", "getLoyaltyMemberHistory", "getRewardSetting",
        "getHouseAccount", "newHouseAccountHistory", "getHouseAccountHistory", "getCustomerBySearchTerm",
        "getCustomersBySearchTerm", "getCertificates", "findCustomerByPhoneNumber"}},
      {"a branch without company",
       [this] {
         Branch b;
         b.id = "br-1";
         StoredRecords(*bed.storage).setBranch(b);
       },
       {"getGiftCard", "deleteGiftCard", "getCertificates", "findCustomerByPhoneNumber"}},
      {"no companyId key", [this] { bed.storage->setCompanyId(""); },
       {"getGiftCard", "getGiftCardTransactionHistory", "findCustomer", "createRewardCustomer",
        "getHouseAccountById"}},
      {"no branchId key", [this] { bed.storage->setBranchId(""); }, {"createRewardCustomer"}},
  };
  const CloudService cloudService = service();
  const RewardCustomerService reward(bed.env(), base());
  const HouseAccountService house(bed.env(), base());
  const Clients clients{cloudService, reward, house};
  const auto ops = allOps();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    storeIdentity();  // the full identity again, then take one piece away
    // Clears the record before the case begins, so the check for an empty list below speaks for
    // this case alone.
    cloud.clearRequests();
    c.arrange();
    for (const char* name : c.ops) {
      SCOPED_TRACE(name);
      // Converts to std::string because comparing two const char pointers would compare addresses
      // and not text.
      const auto op = std::find_if(ops.begin(), ops.end(), [&](const Op& o) { return std::string(o.name) == name; });
      // Stops on a name that has no row in allOps(), before the iterator is dereferenced.
      ASSERT_NE(op, ops.end());
      // Operations that catch failures also swallow the set-up error and answer their fallback.
      // The others let CloudSetupError reach the caller.
      if (op->catchesFailures) {
        EXPECT_NO_THROW(run(op->call(clients)));
      } else {
        EXPECT_THROW(run(op->call(clients)), CloudSetupError);
      }
      EXPECT_TRUE(cloud.requests().empty());
    }
  }
  // A request that could not be built is not a failed cloud call, so the reporter stays silent
  // even for intercepted operations.
  EXPECT_EQ(bed.reporter->reports(), 0u);
}

TEST_F(CloudTest, PathValuesStayOneSegmentOrAreNotSent) {
  // The card number holds a slash, a question mark and trailing dots, which would split the path
  // or start a query if they were sent unescaped.
  cloud.addGiftCard({{"cardNumber", "60/00?1.."}, {"companyID", "co-key"}, {"balance", 7.5}});
  const CloudService s = service();
  const auto card = run(s.getGiftCard("60/00?1.."));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->balance, 7.5);
  // Slash and question mark are escaped as %2F and %3F. The dots may stay because they are only
  // part of the segment.
  EXPECT_EQ(onlyRequest().path, "/api/v1/gift-cards/co-key/60%2F00%3F1..");
  // A whole segment of dots would be resolved away by the client, and an
  // empty one names the list: neither leaves the terminal.
  for (const char* value : {"..", ".", ""}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(run(s.getGiftCard(value)), CloudSetupError);
    EXPECT_THROW(run(s.getCustomer(value)), CloudSetupError);
    // These two lookups turn the set-up error into an empty result, so the caller sees the same
    // answer as for an unknown customer.
    EXPECT_FALSE(run(s.getCustomerById(value)));
    EXPECT_FALSE(run(RewardCustomerService(bed.env(), base()).getRewardCustomerById(value)));
  }
  // This can hold only if onlyRequest() also took the earlier gift card request off the record, so
  // that call must stay ahead of the loop.
  EXPECT_TRUE(cloud.requests().empty());
}

TEST_F(CloudTest, TheDeveloperLogNeverShowsACardNumber) {
  // Qt takes the message handler as a plain function pointer, so the lambda cannot capture
  // anything. The static pointer is its way to the local vector.
  static std::vector<std::string>* lines = nullptr;
  std::vector<std::string> captured;
  lines = &captured;
  QLoggingCategory::setFilterRules("kelth.api.info=true");
  const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    if (lines) lines->push_back(text.toStdString());
  });
  // No such card has been added, which does not matter because only the log line is examined. The
  // temporary service lives until the end of the statement, after run() has finished the task.
  run(service().getGiftCard("6000111122223333"));
  run(service().getGiftCardTransactionHistory("6000111122223333"));
  // The previous handler returns before the pointer is cleared and the vector goes out of scope,
  // so no later message can be written to a vector that no longer exists.
  qInstallMessageHandler(previous);
  lines = nullptr;
  QLoggingCategory::setFilterRules(QString());
  // Sixteen digits become twelve asterisks and the last four digits. This check also proves that
  // logging was captured at all, since the loop below would pass on an empty list.
  EXPECT_NE(std::find(captured.begin(), captured.end(), "api request: GET /api/v1/gift-cards/co-key/************3333"),
            captured.end());
  for (const auto& line : captured) EXPECT_EQ(line.find("6000111122223333"), std::string::npos) << line;
}

}  // namespace
}  // namespace kelth
