#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event/timer_source.h"
#include "core/http_test_support.h"
#include "records/stored_records.h"
#include "services/print/send_e_receipt.h"
#include "standin/ereceipt_standin.h"
#include "support/log_capture.h"

namespace kelth {
namespace {

// Holds callbacks until a test fires them, whatever their delay.
class FakeTimers : public TimerSource {
 public:
  void singleShot(std::chrono::milliseconds delay, std::function<void()> fire) override {
    pending.push_back({delay, std::move(fire)});
  }
  // The list is moved out first, so a callback that schedules another timer adds to a fresh list
  // and does not disturb the loop. Such a timer waits for the next fireAll.
  void fireAll() {
    auto due = std::move(pending);
    pending.clear();
    for (auto& p : due) p.second();
  }
  // Open to the tests, which read the delay and check that nothing was scheduled.
  std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> pending;
};

struct EReceiptBed {
  testing::HttpTestBed bed;
  standin::EReceiptStandin services;
  std::shared_ptr<FakeTimers> timers = std::make_shared<FakeTimers>();

  EReceiptBed() {
    services.start();
    Branch branch;
    branch.id = "b-2001";
    branch.name = "Kelth Noodle House";
    StoredRecords(*bed.storage).setBranch(branch);
  }
  SendEReceipt sender(bool testFlavour = false) {
    SendEReceiptDeps deps;
    // Order matters in this list: code service of the test flavour, code service otherwise, start
    // of the receipt link, notification service. The "/receipt" prefix lets a test tell from the
    // request path which code service was asked.
    deps.storage = bed.storage;
    deps.addresses = {services.baseUrl() + "/receipt", services.baseUrl(), "https://receipts.kelthpos.invalid",
                      services.baseUrl()};
    deps.testFlavour = testFlavour;
    deps.timers = timers;
    return SendEReceipt(deps);
  }
  // The sender is a temporary that is gone before the timers fire, so the scheduled message must
  // own everything it needs.
  void sendAndFire(const std::string& contact, const std::string& channel, bool testFlavour = false) {
    testing::runTask(sender(testFlavour).send(contact, channel, "ord-7f3a"));
    timers->fireAll();
  }
};

TEST(SendEReceipt, ATextGoesThreeSecondsAfterTheCodeWithTheReceiptLink) {
  EReceiptBed e;
  testing::LogCapture log;
  {
    auto sender = e.sender();
    testing::runTask(sender.send("5551234567", "text", "ord-7f3a"));
  }  // the calling page is gone; the message is still due
  ASSERT_EQ(e.services.codeRequests().size(), 1u);
  EXPECT_EQ(e.services.codeRequests()[0], (Json{{"branchID", "b-2001"}, {"orderID", "ord-7f3a"}}));
  // The send has finished, yet the message is only queued; the empty text list below shows that
  // nothing went out early.
  ASSERT_EQ(e.timers->pending.size(), 1u);
  EXPECT_EQ(e.timers->pending[0].first, std::chrono::milliseconds(3000));
  EXPECT_TRUE(e.services.textMessages().empty());
  e.timers->fireAll();
  ASSERT_TRUE(testing::waitUntil([&] { return e.services.textMessages().size() == 1; }));
  EXPECT_EQ(e.services.textMessages()[0],
            (Json{{"toPhoneNumber", "5551234567"},
                  {"txtMessage",
                   "Thank you for visiting Kelth Noodle House. Here is your receipt: \n "
                   "https://receipts.kelthpos.invalid/AB12"}}));
  ASSERT_TRUE(testing::waitUntil([&] { return log.contains("e-receipt to"); }));
  // The full number may appear in no captured line; 5551234567 is logged as ***4567.
  for (const auto& line : testing::LogCapture::lines()) EXPECT_EQ(line.find("5551234567"), std::string::npos) << line;
  EXPECT_TRUE(log.contains("***4567"));
}

TEST(SendEReceipt, TheTestFlavourMailsThePreviewLinkToOneAddress) {
  EReceiptBed e;
  testing::LogCapture log;
  e.sendAndFire("guest@example.com", "email", true);
  ASSERT_TRUE(testing::waitUntil([&] { return e.services.emails().size() == 1; }));
  // The "/receipt" path shows that the test flavour used the first address.
  EXPECT_EQ(e.services.server().requestsTo("POST", "/receipt/api/Receipt/code").size(), 1u);
  const Json mail = e.services.emails()[0];
  EXPECT_EQ(mail["subject"], "Order Receipt");
  // The recipient travels as an array even though there is one.
  EXPECT_EQ(mail["toEmails"], Json::array({"guest@example.com"}));
  EXPECT_EQ(mail["content"], "Thank you for visiting Kelth Noodle House. Here is your receipt: \n " +
                                 e.services.previewUrl());
  ASSERT_TRUE(testing::waitUntil([&] { return log.contains("e-receipt to"); }));
  for (const auto& line : testing::LogCapture::lines()) EXPECT_EQ(line.find("guest@example.com"), std::string::npos);
}

TEST(SendEReceipt, ABranchWithoutANameIsThankedWithAnEmptyName) {
  EReceiptBed e;
  Branch branch;
  branch.id = "b-2001";
  // Replaces the branch stored by the bed, whose name would otherwise fill the gap before the full
  // stop.
  StoredRecords(*e.bed.storage).setBranch(branch);
  e.sendAndFire("5551234567", "text");
  ASSERT_TRUE(testing::waitUntil([&] { return e.services.textMessages().size() == 1; }));
  EXPECT_EQ(e.services.textMessages()[0]["txtMessage"],
            "Thank you for visiting . Here is your receipt: \n https://receipts.kelthpos.invalid/AB12");
}

// Refusals that do not throw: the send ends normally and leaves no timer behind.
TEST(SendEReceipt, NoMessageForAnotherChannelOrACodeReplyOtherThan200) {
  struct Case {
    const char* name;
    std::string channel;
    int codeStatus;  // 0: answered
  };
  const Case cases[] = {{"fax channel", "fax", 0}, {"code not found", "text", 404}, {"code service error", "email", 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EReceiptBed e;
    if (c.codeStatus) e.services.failCodeWith(c.codeStatus);
    e.sendAndFire("5551234567", c.channel);
    // The code is asked for even on the fax channel, so the channel is no reason to skip that
    // request.
    EXPECT_EQ(e.services.server().requestsTo("POST", "/api/Receipt/code").size(), 1u);
    EXPECT_TRUE(e.timers->pending.empty());
    // The condition never holds, so this just spends the allowed time and gives a stray message
    // the chance to show up.
    testing::waitUntil([] { return false; }, 150);
    EXPECT_TRUE(e.services.textMessages().empty());
    EXPECT_TRUE(e.services.emails().empty());
  }
}

// Each cause has its own exception: a missing branch a runtime_error, an address that is not
// accepted an invalid_argument, and a service that does not answer a RequestError.
TEST(SendEReceipt, NoBranchARefusedAddressOrNoAnswerEndWithAnError) {
  {
    EReceiptBed e;
    StoredRecords(*e.bed.storage).setBranch(std::nullopt);
    EXPECT_THROW(testing::runTask(e.sender().send("5551234567", "text", "o")), std::runtime_error);
  }
  {
    EReceiptBed e;
    SendEReceiptDeps deps;
    deps.storage = e.bed.storage;
    // Plain http to another host is refused before any request. The loopback address in the next
    // block is plain http too but passes this check and fails only on connecting.
    deps.addresses = {"http://receipt.example.com/receipt", "http://receipt.example.com", "https://r.invalid",
                      e.services.baseUrl()};
    deps.timers = e.timers;
    EXPECT_THROW(testing::runTask(SendEReceipt(deps).send("5551234567", "text", "o")), std::invalid_argument);
  }
  {
    EReceiptBed e;
    SendEReceiptDeps deps;
    deps.storage = e.bed.storage;
    const std::string down = "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort());
    deps.addresses = {down, down, "https://r.invalid", e.services.baseUrl()};
    deps.timers = e.timers;
    EXPECT_THROW(testing::runTask(SendEReceipt(deps).send("5551234567", "text", "o")), RequestError);
    // The message needs the code, so a failed code request must not leave a timer.
    EXPECT_TRUE(e.timers->pending.empty());
  }
}

// The caller hears once whether the message went out: only a message the
// notification service took is sent.
TEST(SendEReceipt, TheOutcomeIsToldOnceAtEveryEnd) {
  // The code status and the notification address fail at different stages: the first before the
  // timer is set, the second only after it has fired.
  struct Case {
    const char* name;
    std::string channel;
    int codeStatus;       // 0: answered
    bool notificationUp;  // false: nobody listens at the notification address
    bool sent;
  };
  const Case cases[] = {{"text taken", "text", 0, true, true},
                        {"e-mail taken", "email", 0, true, true},
                        {"fax channel", "fax", 0, true, false},
                        {"code not found", "text", 404, true, false},
                        {"notification service down", "text", 0, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EReceiptBed e;
    if (c.codeStatus) e.services.failCodeWith(c.codeStatus);
    SendEReceiptDeps deps;
    deps.storage = e.bed.storage;
    const std::string notification =
        c.notificationUp ? e.services.baseUrl() : "http://127.0.0.1:" + std::to_string(standin::unusedLoopbackPort());
    deps.addresses = {e.services.baseUrl() + "/receipt", e.services.baseUrl(), "https://r.invalid", notification};
    deps.timers = e.timers;
    // A list rather than a flag, so that a second call of the callback is noticed. It is captured
    // by reference and must outlive the message.
    std::vector<bool> told;
    testing::runTask(SendEReceipt(deps).send("5551234567", c.channel, "o", [&](bool sent) { told.push_back(sent); }));
    e.timers->fireAll();
    ASSERT_TRUE(testing::waitUntil([&] { return !told.empty(); }));
    // The first answer is already in; this extra time lets a wrong second one arrive before the
    // list is compared.
    testing::waitUntil([] { return false; }, 100);
    EXPECT_EQ(told, std::vector<bool>{c.sent});
  }
  // A send that fails before any message is scheduled is told too.
  EReceiptBed e;
  StoredRecords(*e.bed.storage).setBranch(std::nullopt);
  std::vector<bool> told;
  EXPECT_THROW(testing::runTask(e.sender().send("5551234567", "text", "o", [&](bool sent) { told.push_back(sent); })),
               std::runtime_error);
  // No waiting here: the callback has run by the time the exception reaches the caller, who gets
  // both.
  EXPECT_EQ(told, std::vector<bool>{false});
}

}  // namespace
}  // namespace kelth
