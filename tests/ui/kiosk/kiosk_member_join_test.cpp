// The kiosk's member screen against the stand-in local server and the cloud
// stand-in: validation, the two modes with their inputs, the sign-in lookup,
// the existence check and the sign-up with their requests, the debounce, skip
// and back, the failures of the cloud and what the remote log may hold.

#include <gtest/gtest.h>

#include <QVariant>

#include "records/catalog/data.h"
#include "records/customer/member.h"
#include "services/holders/holders.h"
#include "services/store/store_data.h"
#include "standin/cloud_standin.h"
#include "ui/controls/number_keys.h"
#include "ui/kiosk/kiosk_routes.h"
#include "ui/kiosk/kiosk_settings_controller.h"
#include "tests/ui/kiosk/kiosk_test_support.h"
#include "ui/kiosk/member_join_controller.h"

namespace kelth::kiosk_member_join_tests {
namespace {

using testing::KioskBed;
using std::chrono::milliseconds;
using M = MemberJoinController;

constexpr const char* kLookup = "/api/v1/customers/self-order";
constexpr const char* kRegister = "/api/v1/customers/register-self-order";
// Asked during sign-up before the registration is sent; a known number stops the sign-up there.
constexpr const char* kExists = "/api/v1/customers/pos/phone";

struct KioskMemberJoinTest : ::testing::Test {
  KioskMemberJoinTest() {
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions contain a return that a
    // constructor does not allow.
    EXPECT_NE(cloud.listen(), 0);
    cloud.seedSample();
    // The cloud host and the company have to be set before the store is loaded and the kiosk
    // starts.
    k.deps.cloudHost = cloud.baseUrl().toStdString();
    k.bed.storage->setCompanyId("c-1001");
    k.loadStore();
    k.start();
  }

  // The member screen of `type` on top of the stack.
  M* open(const char* type = "to go") {
    k.nav().push("/member-join", QVariant::fromValue(memberJoinScreen(*k.shell, type)));
    k.settle();
    auto* holder = k.nav().top<KioskScreenHolder>();
    EXPECT_NE(holder, nullptr);
    // Null when the top page has no holder or its controller is of another type; the tests that
    // check for it stop there.
    return holder ? qobject_cast<M*>(holder->screenController()) : nullptr;
  }
  void fill(M* m, const char* first, const char* last, const char* phone, const char* email) {
    m->setFirstName(first);
    m->setLastName(last);
    m->setPhone(phone);
    m->setEmail(email);
  }
  // A tap on the action button, its debounce over and the action ended.
  void act(M* m) {
    m->actionClick();
    // The action starts only after this quiet time. A guard looked at earlier could be free simply
    // because nothing had begun yet.
    k.settle(milliseconds(M::kConfirmQuietMs));
    ASSERT_TRUE(k.settleUntil([&] { return !m->guard()->busy(); }));
    k.settle();
  }
  // Returns copies in the order of arrival, so a result stays valid while further requests come
  // in.
  std::vector<standin::CloudStandin::Request> cloudTo(const std::string& path) {
    std::vector<standin::CloudStandin::Request> out;
    for (const auto& r : cloud.requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::vector<standin::RecordedRequest> orders() { return k.bed.server.requestsTo("POST", "/api/order"); }
  // An empty string means that no toast is showing, which is how the silent failure is checked.
  QString toast() { return k.dialogs().toastVisible() ? k.dialogs().toastText() : QString(); }
  void setStayToGo(bool on) {
    // Changes a copy and puts it in as the new cache. The store must have been loaded with a
    // selfOrderSetting, since both are dereferenced here.
    auto data = std::make_shared<Data>(*k.context->storeData()->cachedData());
    data->selfOrderSetting->showStayToGo = on;
    k.context->storeData()->setCachedData(data);
  }

  // Declared before the kiosk and so destroyed after it, which keeps the cloud there for as long
  // as the kiosk may call it.
  standin::CloudStandin cloud;
  KioskBed k;
};

TEST(KioskMemberJoinRules, TheEmailPatternAndThePhoneFormatter) {
  // The refused addresses each break one rule: no dot in the domain, a doubled "@", two dots in a
  // row, a leading space, a trailing dot or nothing before the "@". Spaces are not trimmed, and
  // capitals are accepted.
  struct EmailCase {
    const char* email;
    bool ok;
  } emails[] = {
      {"dana@example.com", true},      {"dana.lee-x+1@mail.example.co", true}, {"dana@example", false},
      {"dana@@example.com", false},    {"dana..lee@example.com", false},       {"Dana_1@EXAMPLE.COM", true},
      {" dana@example.com", false},    {"dana@example.com.", false},           {"@example.com", false},
  };
  for (const auto& c : emails) EXPECT_EQ(M::emailMatches(c.email), c.ok) << c.email;

  // Characters other than digits are dropped, the rest is cut to ten digits, and a dash goes in
  // once a fourth and a seventh digit follow. So "555a12" becomes 55512 and then "555-12", and the
  // eleven digits of "55512345678" lose their last one. A number already formatted comes out
  // unchanged.
  struct PhoneCase {
    const char* typed;
    const char* shown;
  } phones[] = {
      {"5", "5"},           {"5551", "555-1"},      {"5551234567", "555-123-4567"}, {"555-123-4567", "555-123-4567"},
      {"555a12", "555-12"}, {"555,123", "555-123"}, {"55512345678", "555-123-4567"},
  };
  for (const auto& c : phones) EXPECT_EQ(M::formatTypedPhone(c.typed), c.shown) << c.typed;
}

TEST_F(KioskMemberJoinTest, InputsFollowTheTappedFieldAndTheMode) {
  M* m = open();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->signUpMode());
  EXPECT_FALSE(m->inputOpen());
  EXPECT_FALSE(m->showNumberPad() || m->showKeyboard());
  // The first name counts as the active field even while no input is open.
  EXPECT_EQ(m->activeField(), M::FirstName);

  m->inputOnTap(M::Email);
  EXPECT_TRUE(m->showKeyboard());
  EXPECT_FALSE(m->showNumberPad());
  EXPECT_EQ(m->activeField(), M::Email);
  m->inputOnTap(M::Phone);
  EXPECT_TRUE(m->showNumberPad());
  EXPECT_FALSE(m->showKeyboard());

  // The pad bypasses the mask and always edits the phone field.
  m->inputOnTap(M::FirstName);
  for (const char* d : {"5", "5", "5", "1"}) m->numberClick(KeyPads::digitKey(d));
  m->numberClick(KeyPads::enterKey());
  // Typed into the field, the same digits would read "555-1"; from the pad they stay "5551", and
  // the enter key adds nothing.
  EXPECT_EQ(m->phone(), "5551");
  m->numberClick(KeyPads::backspaceKey());
  EXPECT_EQ(m->phone(), "555");
  // The first name was the tapped field, yet none of the pad's digits went there.
  EXPECT_EQ(m->firstName(), "");

  // A switch to sign-in keeps the fields and the open input: the pad takes
  // the keyboard's place.
  m->setFirstName("Ana");
  EXPECT_TRUE(m->showKeyboard());
  m->alreadyMemberClick();
  EXPECT_FALSE(m->signUpMode());
  EXPECT_TRUE(m->showNumberPad());
  EXPECT_EQ(m->firstName(), "Ana");
  // These are translation keys, not the texts the guest sees.
  EXPECT_EQ(m->actionKey(), "confirm");
  EXPECT_EQ(m->titleKey(), "kiosk.memberJoinCreate.welcomeBack");
}

TEST_F(KioskMemberJoinTest, SignUpValidatesAllFieldsAndAKnownPhoneSendsNoRegistration) {
  M* m = open();
  act(m);
  EXPECT_EQ(m->firstNameError(), M::kRequiredKey);
  EXPECT_EQ(m->lastNameError(), M::kRequiredKey);
  EXPECT_EQ(m->phoneError(), M::kRequiredKey);
  // The e-mail is optional: left empty it gives no error, while the other three fields are
  // required.
  EXPECT_EQ(m->emailError(), "");
  EXPECT_TRUE(cloudTo(kRegister).empty());

  fill(m, "Ana", "Ruiz", "555-999-0001", "ana@example");
  act(m);
  // The address has no dot after the "@", so the form is refused although the other fields are in
  // order.
  EXPECT_EQ(m->emailError(), M::kEmailKey);
  EXPECT_EQ(m->firstNameError(), "");
  EXPECT_TRUE(cloudTo(kRegister).empty());

  // A number the cloud knows: the existence check goes without "-".
  fill(m, "Ana", "Ruiz", "555-123-0001", "");
  act(m);
  ASSERT_FALSE(cloudTo(kExists).empty());
  // Takes the latest check, since the test does not fix how many were sent.
  EXPECT_EQ(cloudTo(kExists).back().queryValue("phone"), "5551230001");
  EXPECT_EQ(m->phoneError(), M::kExistedKey);
  EXPECT_TRUE(cloudTo(kRegister).empty());
  EXPECT_TRUE(orders().empty());

  // Sign-in clears the flag before it validates; only the phone counts there.
  m->alreadyMemberClick();
  // With the first name empty, sign-up would be refused. Sign-in ignores that field, and the known
  // number leads on to the menu.
  m->setFirstName("");
  act(m);
  EXPECT_EQ(m->phoneExists(), false);
  EXPECT_EQ(m->phoneError(), "");
  EXPECT_EQ(m->firstNameError(), "");
  EXPECT_EQ(k.nav().currentRoute(), "/menu");
}

TEST_F(KioskMemberJoinTest, SignInLooksUpTheNumberAndAttachesTheCustomer) {
  M* m = open("stay");
  m->alreadyMemberClick();
  act(m);
  EXPECT_EQ(m->phoneError(), M::kRequiredKey);
  // The empty number is refused on the page, before any lookup is sent.
  EXPECT_TRUE(cloudTo(kLookup).empty());

  // Fields of the other mode are neither validated nor sent.
  fill(m, "", "", "555-123-0002", "not an e-mail");
  act(m);
  const auto lookups = cloudTo(kLookup);
  ASSERT_EQ(lookups.size(), 1u);
  // The dashes shown in the field are taken out for the request, and the order further down
  // carries the bare digits too.
  EXPECT_EQ(lookups[0].queryValue("phoneNumber"), "5551230002");
  EXPECT_EQ(lookups[0].companyId, "c-1001");
  EXPECT_FALSE(k.dialogs().busyVisible());
  ASSERT_EQ(k.nav().currentRoute(), "/menu");
  ASSERT_EQ(orders().size(), 1u);
  const auto o = orders()[0];
  EXPECT_EQ(o.queryValue("order_type"), "stay");
  EXPECT_EQ(o.queryValue("guests"), "1");
  EXPECT_EQ(o.queryValue("delivery_fee"), "0");
  EXPECT_EQ(o.queryValue("customer_id"), "cu-sample-2");
  EXPECT_EQ(o.queryValue("customer_name"), "Lee Example");
  EXPECT_EQ(o.queryValue("customer_phone"), "5551230002");
  // Sign-in passes the customer to the order but does not keep it in the member holder; sign-up
  // does keep it, as its own test shows.
  EXPECT_FALSE(k.context->holders()->member.value().customerID);
}

TEST_F(KioskMemberJoinTest, SignInAnswersWithoutACustomerOrWithAnErrorCodeShowTheirToast) {
  M* m = open();
  m->alreadyMemberClick();
  m->setPhone("555-000-0000");
  act(m);
  EXPECT_EQ(toast(), M::kNotFound);
  EXPECT_EQ(k.dialogs().toastPosition(), DialogService::Position::Center);
  EXPECT_FALSE(k.dialogs().busyVisible());

  // The HTTP status is 200 and the refusal is only in the body: a code other than 0 shows the
  // message that came with it.
  cloud.failPathWith(kLookup, 200, R"({"code":7,"message":"Member blocked","data":null})");
  act(m);
  EXPECT_EQ(toast(), "Member blocked");
  EXPECT_TRUE(orders().empty());
  EXPECT_EQ(k.nav().currentRoute(), "/member-join");
  // The number is still in the field, so the guest can correct it or try again.
  EXPECT_EQ(m->phone(), "555-000-0000");
}

TEST_F(KioskMemberJoinTest, SignUpSendsTheBodyInOrderKeepsTheMemberAndCreatesTheOrder) {
  M* m = open();
  fill(m, "Ana", "Ruiz", "555-999-0001", "ana.ruiz@example.com");
  act(m);
  const auto regs = cloudTo(kRegister);
  ASSERT_EQ(regs.size(), 1u);
  EXPECT_EQ(regs[0].header("device_type"), "SelfOrder");
  // The registration names the company in its body and not in a header.
  EXPECT_EQ(regs[0].headerCount("company_id"), 0);
  const Json body = regs[0].json();
  std::vector<std::string> keys;
  // The keys are gathered in the iteration order of Json, so this checks the order of the fields
  // only because that type keeps the order of the text.
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"companyID", "branchID", "FName", "LName", "Email", "Phone", "enableReward"}));
  EXPECT_EQ(body["companyID"], "c-1001");
  EXPECT_EQ(body["branchID"], "b-2001");
  EXPECT_EQ(body["Phone"], "5559990001");
  EXPECT_EQ(body["enableReward"], true);

  const Member held = k.context->holders()->member.value();
  // The id is optional and is dereferenced below, so the test has to stop here when it is missing.
  ASSERT_TRUE(held.customerID);
  EXPECT_EQ(held.fName, "Ana");
  ASSERT_EQ(orders().size(), 1u);
  EXPECT_EQ(orders()[0].queryValue("customer_id"), *held.customerID);
  EXPECT_EQ(orders()[0].queryValue("customer_name"), "Ana Ruiz");
  EXPECT_EQ(orders()[0].queryValue("customer_phone"), "5559990001");
  EXPECT_FALSE(k.dialogs().busyVisible());
  EXPECT_EQ(k.nav().currentRoute(), "/menu");

  // A reply code other than 0 shows its message and stays.
  k.nav().pop();
  k.settle();
  act(m);
  // The first registration made this number known to the cloud, so sending the same form again
  // ends at the existence check.
  EXPECT_EQ(m->phoneError(), M::kExistedKey);
  cloud.failPathWith(kRegister, 200, R"({"code":3,"message":"Try later"})");
  // A new number passes the existence check, so the reply set for the registration is the one that
  // answers.
  m->setPhone("555-999-0002");
  act(m);
  EXPECT_EQ(toast(), "Try later");
  // Still the one order from the first sign-up.
  EXPECT_EQ(orders().size(), 1u);
}

TEST_F(KioskMemberJoinTest, ABurstOfTapsSendsOneRequest) {
  M* m = open();
  m->alreadyMemberClick();
  m->setPhone("5551230002");
  // Every tap starts the quiet time again. After the third, 450 ms have passed since the first but
  // only 150 since the last, and nothing has been sent; 60 ms more bring it to 210 and the single
  // request goes out.
  for (int i = 0; i < 3; ++i) {
    m->actionClick();
    k.settle(milliseconds(150));
  }
  EXPECT_TRUE(cloudTo(kLookup).empty());
  k.settle(milliseconds(60));
  ASSERT_TRUE(k.settleUntil([&] { return !m->guard()->busy(); }));
  EXPECT_EQ(cloudTo(kLookup).size(), 1u);
}

TEST_F(KioskMemberJoinTest, SkipCreatesAnOrderWithoutCustomerAndBackReplacesTheStack) {
  M* m = open();
  // Opens the pad first, so that the check below can show that skipping closes it.
  m->inputOnTap(M::Phone);
  ASSERT_TRUE(m->skipClick());
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/menu"; }));
  EXPECT_FALSE(m->inputOpen());
  ASSERT_EQ(orders().size(), 1u);
  const auto o = orders()[0];
  EXPECT_EQ(o.queryValue("order_type"), "to go");
  EXPECT_EQ(o.queryValue("guests"), "1");
  EXPECT_EQ(o.queryValue("delivery_fee"), "0");
  // The customer parameters are left out altogether, not sent empty.
  for (const char* key : {"customer_id", "customer_name", "customer_phone"}) EXPECT_FALSE(o.queryValue(key)) << key;

  setStayToGo(false);
  m = open();
  ASSERT_NE(m, nullptr);
  m->backClick();
  // Read straight after the click, before "/" moves on to /start-order. The single name shows that
  // back replaces the stack instead of popping one page.
  EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/"});
  ASSERT_TRUE(k.settleUntil([&] { return k.nav().currentRoute() == "/start-order"; }));
  k.settleStartLoad();
  setStayToGo(true);
  m = open();
  ASSERT_NE(m, nullptr);
  m->backClick();
  // With the choice between stay and to go turned on, back leads to that page instead.
  EXPECT_EQ(k.nav().names(), std::vector<std::string>{"/stay-togo"});
}

// Both requests go without the failure interceptor: the page's notice is
// the one message, and everything entered stays for another try.
struct KioskMemberFailureTest : KioskMemberJoinTest {
  // Expects the page to have come from filled(), whose phone number is compared at the end.
  void expectNotice(M* m) {
    EXPECT_EQ(toast(), "Could not reach the member service. Please try again or skip.");
    EXPECT_FALSE(k.dialogs().busyVisible());
    EXPECT_TRUE(k.dialogs().dialogs().isEmpty());
    EXPECT_TRUE(orders().empty());
    EXPECT_EQ(k.nav().currentRoute(), "/member-join");
    EXPECT_EQ(m->phone(), "555-999-0001");
  }
  M* filled(bool signUp) {
    M* m = open();
    fill(m, "Ana", "Ruiz", "555-999-0001", "");
    // The fields can be filled before the switch to sign-in because changing the mode keeps them.
    if (!signUp) m->alreadyMemberClick();
    return m;
  }
};

TEST_F(KioskMemberFailureTest, AnErrorStatusOnTheLookupOrTheSignUp) {
  for (const char* path : {kLookup, kRegister}) {
    SCOPED_TRACE(path);
    cloud.clearFault();
    // The body carries code 0, which would mean success, so the notice has to come from the status
    // 500.
    cloud.failPathWith(path, 500, R"({"code":0,"message":"boom"})");
    M* m = filled(std::string(path) == kRegister);
    act(m);
    EXPECT_EQ(cloudTo(path).size(), 1u);
    expectNotice(m);
    // The next pass counts from zero again; otherwise requests from this one could be included.
    cloud.clearRequests();
  }
}

TEST_F(KioskMemberFailureTest, ARefusedLookup) {
  M* m = filled(false);
  cloud.refuseConnections();
  act(m);
  expectNotice(m);
}

TEST_F(KioskMemberFailureTest, ASignUpRefusedAfterTheExistenceCheck) {
  M* m = filled(true);
  // The cloud starts refusing once the existence check has been recorded, so the check is answered
  // and the registration that follows meets the refusal. Refusing any earlier would end in the
  // silent case of the next test.
  QObject::connect(&cloud, &standin::CloudStandin::requestRecorded, &cloud, [this] {
    if (cloud.requests().back().path == kExists) cloud.refuseConnections();
  });
  act(m);
  EXPECT_EQ(cloudTo(kExists).size(), 1u);
  expectNotice(m);
}

TEST_F(KioskMemberFailureTest, AFailedExistenceCheckEndsTheSignUpSilently) {
  M* m = filled(true);
  cloud.refuseConnections();
  act(m);
  // Unlike a failed lookup or registration, a failed check shows no notice and puts no error on
  // the phone field.
  EXPECT_EQ(toast(), "");
  EXPECT_TRUE(k.dialogs().dialogs().isEmpty());
  EXPECT_FALSE(k.dialogs().busyVisible());
  EXPECT_FALSE(m->phoneExists());
  EXPECT_EQ(m->phoneError(), "");
  EXPECT_TRUE(orders().empty());
}

TEST_F(KioskMemberJoinTest, TheRemoteLogHoldsNoPhoneNumberOrRecord) {
  M* m = open();
  m->alreadyMemberClick();
  m->setPhone("555-123-0002");
  act(m);
  // The second run uses another person's details, so the search at the end looks for names and
  // numbers from both.
  fill(m, "Ana", "Ruiz", "555-999-0001", "");
  m->alreadyMemberClick();
  k.nav().pop();
  act(m);
  ASSERT_TRUE(k.settleUntil([&] { return k.logged("create customer"); }));
  // Of the ten digits the first six are masked and the last four stay readable; the customer's id
  // may appear in full, as the next line expects.
  EXPECT_TRUE(k.settleUntil([&] { return k.logged("customer phone number validate: ******0002"); }));
  EXPECT_TRUE(k.settleUntil([&] { return k.logged("customer phone number validate: cu-sample-2"); }));
  // Searched only after the expected lines have arrived, so that they are among the lines
  // examined.
  for (const std::string& line : k.logLines()) {
    for (const char* personal : {"5551230002", "5559990001", "Lee", "Example", "Ana"})
      EXPECT_EQ(line.find(personal), std::string::npos) << line;
  }
}

TEST(KioskSettingsExit, TheConfirmationEndsTheProcessWithCodeZeroOnlyOnExit) {
  KioskBed k;
  std::vector<int> exits;
  // Set before start(), so that the confirmed exit records its code here instead of ending the
  // test process.
  k.deps.exit = [&](int code) { exits.push_back(code); };
  k.start();
  KioskSettingsController settings(*k.shell);
  EXPECT_TRUE(KioskSettingsController::versionText().startsWith("Version "));
  // "No" comes first, while the list is still empty: it must add nothing, and the "yes" that
  // follows must add a single 0.
  for (const bool answer : {false, true}) {
    ASSERT_TRUE(settings.exitClick());
    k.settle();
    ASSERT_EQ(k.topDialog(), "qrc:/Kelth/Controls/ExitWarningView.qml");
    k.dialogs().answer(k.dialogs().topId(), answer);
    ASSERT_TRUE(k.settleUntil([&] { return !settings.guard()->busy(); }));
    EXPECT_EQ(exits, answer ? std::vector<int>{0} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace kelth::kiosk_member_join_tests
