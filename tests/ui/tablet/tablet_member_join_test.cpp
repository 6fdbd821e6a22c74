// The table-side member page against the stand-in local server and the cloud
// stand-in: the form's checks by mode, the phone mask, the live phone check,
// the join and the sign-in with their requests and the order they create,
// the replies that refuse and the calls that fail, skip, home and back.

#include <gtest/gtest.h>

#include <QPointer>
#include <QVariant>

#include "records/customer/member.h"
#include "services/holders/holders.h"
#include "standin/cloud_standin.h"
#include "ui/tablet/member_join_page.h"
#include "ui/tablet/tablet_routes.h"
#include "tests/ui/tablet/tablet_test_support.h"

namespace kelth::tablet_member_join_tests {
namespace {

using testing::TabletBed;
using std::chrono::milliseconds;
using M = tablet::MemberJoinCreateController;

// The sign-in asks the first path, the join posts to the second, and the live check made while the
// phone is typed asks the third. Tests count requests by path to tell the three apart.
constexpr const char* kLookup = "/api/v1/customers/self-order";
constexpr const char* kRegister = "/api/v1/customers/register-self-order";
constexpr const char* kExists = "/api/v1/customers/pos/phone";

struct TabletMemberJoinTest : ::testing::Test {
  TabletMemberJoinTest() {
    // Listening comes before the base address is handed to the tablet below. It is an EXPECT
    // because gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_NE(cloud.listen(), 0);
    cloud.seedSample();
    t.deps.cloudHost = cloud.baseUrl().toStdString();
    t.bed.storage->setCompanyId("c-1001");
    t.setMode("selfOrder");
    t.startLoaded();
  }

  // The member page of `type` on top, as the start page pushes it.
  QPointer<M> open(const char* type = "to go") {
    EXPECT_TRUE(t.nav().push("/member-join", QVariant::fromValue(M::page(*t.shell, type))));
    t.settle();
    // The page on the stack is a holder, and the member controller sits inside it. The QPointer
    // that is returned turns null when the controller is destroyed, so a test can see whether the
    // page is still alive.
    auto* holder = t.nav().top<tablet::TabletPageHolder>();
    EXPECT_NE(holder, nullptr);
    return holder ? qobject_cast<M*>(holder->pageController()) : nullptr;
  }
  // The phone goes through typePhone and so gets the mask like typed text.
  void fill(M* m, const char* first, const char* last, const char* phone, const char* email) {
    m->setFirstName(first);
    m->setLastName(last);
    m->typePhone(phone);
    m->setEmail(email);
  }
  // The live check answered (its quiet time over, its request back).
  void checked(M* m) {
    // Counted beforehand, so that an earlier check of another number is not taken for the answer
    // to this one.
    const std::size_t before = cloudTo(kExists).size();
    t.settle(M::kPhoneVerify);
    ASSERT_TRUE(t.settleUntil([&] { return cloudTo(kExists).size() > before; }));
    // A page that has gone ends the wait too, and the assert after it then fails cleanly. Without
    // the null test the wait would read through an empty pointer.
    ASSERT_TRUE(t.settleUntil([&] { return !m || m->phoneExists().has_value(); }));
    ASSERT_TRUE(m);
  }
  // The main button, its action ended.
  void act(QPointer<M> m) {
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->mainTap());
    // The action has ended when the guard is free or when the page itself is gone, since a success
    // moves on to another page.
    ASSERT_TRUE(t.settleUntil([&] { return !m || !m->guard()->busy(); }));
    t.settle();
  }
  std::vector<standin::CloudStandin::Request> cloudTo(const std::string& path) {
    std::vector<standin::CloudStandin::Request> out;
    for (const auto& r : cloud.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::vector<standin::RecordedRequest> orders() { return t.bed.server.requestsTo("POST", "/api/order"); }
  // Gives an empty string while no toast is visible, so a text left from an earlier toast cannot
  // satisfy a check.
  QString toast() { return t.dialogs().toastVisible() ? t.dialogs().toastText() : QString(); }

  // Declared before the bed and so destroyed after it: the tablet never outlives the cloud it
  // talks to.
  standin::CloudStandin cloud;
  TabletBed t;
};

TEST_F(TabletMemberJoinTest, TheFormIsCheckedOnlyOnTheMainButtonAndByMode) {
  QPointer<M> m = open();
  ASSERT_TRUE(m);
  EXPECT_FALSE(m->signInMode());
  EXPECT_EQ(m->titleKey(), "kiosk.memberJoinCreate.title");
  EXPECT_EQ(m->actionKey(), "kiosk.memberJoinCreate.joinNow");
  m->setEmail("not an address");
  // A bad address alone raises no error while typing. Only the main button fills in the four
  // errors, all in one press.
  EXPECT_EQ(m->emailError(), "");
  act(m);
  EXPECT_EQ(m->firstNameError(), "kiosk.memberJoinCreate.firstNameNotNull");
  EXPECT_EQ(m->lastNameError(), "kiosk.memberJoinCreate.lastNameNotNull");
  EXPECT_EQ(m->phoneError(), "kiosk.memberJoinCreate.phoneNumberNotNull");
  EXPECT_EQ(m->emailError(), "kiosk.receiptEmail.emailCheck");

  // E-mails: ASCII word characters only; the empty one passes.
  struct Case {
    const char* email;
    bool ok;
  } emails[] = {{"dana@example.com", true}, {"dana.lee+1@mail.example.co", true}, {"dana@example", false},
                {"dana@@example.com", false}, {"dañá@example.com", false}, {"", true}};
  // The names and the phone stay empty all through the loop, so each press is refused by the form
  // and nothing is sent. That allows the e-mail rule to be tried alone, and the check for no cloud
  // requests further down covers these presses too.
  for (const auto& c : emails) {
    m->setEmail(c.email);
    act(m);
    EXPECT_EQ(m->emailError().isEmpty(), c.ok) << c.email;
  }

  // Sign-in shows only the phone: the names and the e-mail are not checked.
  m->setEmail("not an address");
  m->modeTap();
  EXPECT_TRUE(m->signInMode());
  EXPECT_EQ(m->titleKey(), "kiosk.memberJoin.title");
  EXPECT_EQ(m->subtitleKey(), "kiosk.memberJoin.enter");
  EXPECT_EQ(m->actionKey(), "kiosk.memberJoin.confirm");
  EXPECT_EQ(m->modeKey(), "kiosk.memberJoin.tapToJoin");
  act(m);
  EXPECT_EQ(m->phoneError(), "kiosk.memberJoinCreate.phoneNumberNotNull");
  // The join form had set this error before. After the change to sign-in it must be gone, because
  // the field is no longer shown.
  EXPECT_EQ(m->firstNameError(), "");
  EXPECT_EQ(m->emailError(), "");
  EXPECT_TRUE(cloud.requests().empty());
  EXPECT_TRUE(orders().empty());
  m->modeTap();
  EXPECT_FALSE(m->signInMode());
}

// Typing replaces the whole value, so the cases do not build on each other. Dashes go in after the
// third and sixth digit: "5551" becomes "555-1". Letters and commas are dropped, and so is an
// eleventh digit, as "555-123-45678" shows.
TEST_F(TabletMemberJoinTest, ThePhoneTakesTheMaskAndRefusesWhatDoesNotFit) {
  QPointer<M> m = open();
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"5", "5"},           {"5551", "555-1"},        {"5551234567", "555-123-4567"},
               {"555-123-4567", "555-123-4567"}, {"555a12", "555-12"}, {"555,123", "555-123"},
               {"555-123-45678", "555-123-4567"}};
  for (const auto& c : cases) {
    m->typePhone(c.typed);
    EXPECT_EQ(m->phone(), c.shown) << c.typed;
  }
}

TEST_F(TabletMemberJoinTest, AMemberFoundByTheLiveCheckSignsInButCannotJoin) {
  QPointer<M> m = open("stay");
  // This phone belongs to a member in the cloud's sample data, which is why the check answers true
  // and the sign-in later finds cu-sample-1.
  fill(m, "Dana", "Example", "555-123-0001", "");
  checked(m);
  // The field shows dashes but the request carries digits only: "555-123-0001" is sent as
  // "5551230001".
  EXPECT_EQ(cloudTo(kExists).back().queryValue("phone"), "5551230001");
  EXPECT_EQ(m->phoneExists(), true);
  act(m);
  EXPECT_EQ(m->phoneError(), "kiosk.memberJoinCreate.phoneNumberExisted");
  EXPECT_TRUE(cloudTo(kRegister).empty());

  // The answer is reset before the sign-in's check.
  m->modeTap();
  act(m);
  // Exactly one lookup: the "exists" answer that stopped the join must not stop the sign-in. The
  // lookup names its parameter phoneNumber, while the live check uses phone.
  ASSERT_EQ(cloudTo(kLookup).size(), 1u);
  EXPECT_EQ(cloudTo(kLookup)[0].queryValue("phoneNumber"), "5551230001");
  EXPECT_EQ(cloudTo(kLookup)[0].companyId, "c-1001");
  EXPECT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_FALSE(t.dialogs().busyVisible());
  ASSERT_EQ(orders().size(), 1u);
  // A copy, because orders() returns a temporary list that is gone after this line.
  const auto o = orders()[0];
  EXPECT_EQ(o.queryValue("order_type"), "stay");
  EXPECT_EQ(o.queryValue("guests"), "1");
  EXPECT_EQ(o.queryValue("delivery_fee"), "0");
  EXPECT_EQ(o.queryValue("customer_id"), "cu-sample-1");
  EXPECT_EQ(o.queryValue("customer_phone"), "5551230001");
  EXPECT_TRUE(o.queryValue("customer_name").value_or("").starts_with("Dana "));
  // The member holder is a join's only; the log names the customer, not the phone.
  EXPECT_FALSE(t.holders().member.value().customerID);
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("customer phone number validate: cu-sample-1"); }));
  EXPECT_FALSE(t.logged("customer phone number validate: 5551230001"));
}

TEST_F(TabletMemberJoinTest, AJoinSendsTheDigitsAndCreatesTheMembersOrder) {
  QPointer<M> m = open();
  fill(m, "Ana", "Ruiz", "555-999-0001", "");
  checked(m);
  // False is an answer as well, unlike an empty optional, which means that no reply has come yet.
  // Only a known false shows that the number is free for a join.
  EXPECT_EQ(m->phoneExists(), false);
  act(m);
  const auto joins = cloudTo(kRegister);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].header("device_type"), "SelfOrder");
  const Json body = Json::parse(joins[0].body);
  // The keys are collected in the order they appear and compared as a list, so names, number and
  // order are all fixed. The order is not alphabetical, so Json has to keep the order of
  // insertion.
  std::vector<std::string> keys;
  for (const auto& [k, v] : body.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"companyID", "branchID", "FName", "LName", "Email", "Phone", "enableReward"}));
  EXPECT_EQ(body["companyID"], "c-1001");
  EXPECT_EQ(body["Phone"], "5559990001");
  EXPECT_EQ(body["Email"], "");
  EXPECT_EQ(body["enableReward"], true);

  ASSERT_EQ(t.nav().currentRoute(), "/menu");
  EXPECT_FALSE(t.dialogs().busyVisible());
  const Member member = t.holders().member.value();
  // The id comes from the cloud's reply and is not known beforehand, so the order is compared with
  // the holder the join filled in.
  ASSERT_TRUE(member.customerID);
  ASSERT_EQ(orders().size(), 1u);
  EXPECT_EQ(orders()[0].queryValue("order_type"), "to go");
  EXPECT_EQ(orders()[0].queryValue("customer_id"), *member.customerID);
  EXPECT_EQ(orders()[0].queryValue("customer_name"), "Ana Ruiz");
  EXPECT_EQ(orders()[0].queryValue("customer_phone"), member.phone);
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("create customer"); }));
}

// One page goes through every failure in turn, which also shows that each one leaves it usable for
// the next try. Faults are cleared between steps so that each toast has a single cause.
TEST_F(TabletMemberJoinTest, RefusalsAndFailuresCloseTheOverlayShowOneToastAndKeepThePage) {
  QPointer<M> m = open();
  m->modeTap();
  m->typePhone("555-000-0000");
  act(m);
  EXPECT_EQ(toast(), M::kNotFound);
  EXPECT_TRUE(t.settleUntil([&] { return t.logged("customer phone number validate: null"); }));

  // A code other than 0: its message.
  cloud.failPathWith(kLookup, 200, R"({"code":3,"message":"Company not enabled","data":null})");
  // The HTTP status is 200 here; the code 3 in the body alone makes it a refusal, and the cloud's
  // own message is shown.
  act(m);
  EXPECT_EQ(toast(), "Company not enabled");
  cloud.clearFault();

  // An error status, and no connection at all: the failure's text.
  cloud.failPathWith(kLookup, 503, "{}");
  act(m);
  EXPECT_TRUE(toast().contains("503")) << toast().toStdString();
  cloud.clearFault();
  m->modeTap();
  fill(m, "Ana", "Ruiz", "555-999-0002", "");
  cloud.refuseConnections();
  act(m);
  // The text of a failed connection comes from the network layer, so only its presence is checked.
  EXPECT_FALSE(toast().isEmpty());
  EXPECT_FALSE(t.dialogs().busyVisible());
  EXPECT_TRUE(t.dialogs().alertCount() == 0);
  EXPECT_TRUE(orders().empty());
  EXPECT_FALSE(t.holders().member.value().customerID);
  ASSERT_TRUE(m);
  // The very same controller must be on top, not a fresh page of the same kind, or the guest's
  // input would be lost.
  EXPECT_EQ(t.nav().top<tablet::TabletPageHolder>()->pageController(), m.data());
}

TEST_F(TabletMemberJoinTest, AJoinRefusedByTheCloudShowsItsMessage) {
  QPointer<M> m = open();
  fill(m, "Ana", "Ruiz", "555-999-0003", "ana@example.com");
  cloud.failPathWith(kRegister, 200, R"({"code":7,"message":"Rewards are off","data":null})");
  // Pressed without waiting for the live check first. The join still reaches the register path,
  // where the cloud's code 7 stops it before any order is made.
  act(m);
  EXPECT_EQ(toast(), "Rewards are off");
  EXPECT_FALSE(t.dialogs().busyVisible());
  EXPECT_TRUE(orders().empty());
  EXPECT_FALSE(t.holders().member.value().customerID);
}

TEST_F(TabletMemberJoinTest, SkipHomeAndBack) {
  QPointer<M> m = open("stay");
  EXPECT_FALSE(m->back());
  EXPECT_TRUE(m->skipTap());
  // The second tap is refused while the first is still creating its order, which is why exactly
  // one order is expected below.
  EXPECT_FALSE(m->skipTap());
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/menu"; }));
  ASSERT_EQ(orders().size(), 1u);
  EXPECT_EQ(orders()[0].queryValue("order_type"), "stay");
  EXPECT_EQ(orders()[0].queryValue("guests"), "1");
  EXPECT_EQ(orders()[0].queryValue("delivery_fee"), "0");
  // The parameter must be missing altogether, not sent empty: skipping means an order without a
  // member, and the cloud is not asked at all.
  EXPECT_FALSE(orders()[0].queryValue("customer_id"));
  EXPECT_TRUE(cloud.requests().empty());

  // Takes the menu away again. The member page was kept beneath it, so the controller is still
  // alive and its home button can be tried.
  t.nav().pop();
  ASSERT_TRUE(m);
  m->homeTap();
  // Home goes back to the start page in one step, leaving no member page underneath.
  EXPECT_EQ(t.nav().names(), std::vector<std::string>{"/"});
}

}  // namespace
}  // namespace kelth::tablet_member_join_tests
