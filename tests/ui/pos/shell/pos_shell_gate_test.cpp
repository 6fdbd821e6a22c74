// The staff passcode gate: every transition of its state table with the
// sample staff (Mia 1111: takeOrder, customerInfo, ...; Leo 2222: takeOrder;
// Ana 3333: no rights), the keys, the debounce and the gate's answers.

#include <gtest/gtest.h>

#include <QCoroTask>

#include "core/detached_task.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "tests/ui/support/pos_shell_support.h"

namespace kelth {
namespace {

using P = StaffPermission;
using State = PosStaffPasscodeController::State;
using testing::ShellBed;

struct GateTest : ::testing::Test {
  void SetUp() override {
    bed.loadStore();
    bed.make();
  }
  // Starts an ask; the returned flag turns true once it answered.
  std::shared_ptr<std::optional<std::optional<Staff>>> ask(std::vector<P> rights, bool checkCurrent) {
    auto answer = std::make_shared<std::optional<std::optional<Staff>>>();
    PosStaffGate::Request request{std::move(rights), checkCurrent, std::nullopt};
    auto run = [](PosStaffGate& gate, PosStaffGate::Request r,
                  std::shared_ptr<std::optional<std::optional<Staff>>> out) -> QCoro::Task<void> {
      *out = co_await gate.ask(std::move(r));
    };
    startDetached(run((*bed).gate(), std::move(request), answer), "ask");
    bed.settle();
    return answer;
  }
  PosStaffPasscodeController* dialog() { return (*bed).gate().dialog(); }
  std::string signedIn() { return bed.staff().staff() ? bed.staff().staff()->nickName : ""; }
  int alerts() { return bed.context->dialogs().alertCount(); }

  ShellBed bed;
};

TEST_F(GateTest, SignedInMemberWithTheRightsPassesUnseen) {
  bed.signIn("2222");
  auto answer = ask({P::takeOrder}, true);
  ASSERT_TRUE(answer->has_value());
  ASSERT_TRUE(answer->value().has_value());
  EXPECT_EQ(answer->value()->nickName, "Leo");
  EXPECT_EQ(dialog(), nullptr);
  // Nothing asked and nobody signed in: any member's PIN, who is then signed in.
  bed.staff().setStaff(std::nullopt);
  answer = ask({}, true);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->state(), State::Normal);
  bed.enterPin("3333");
  ASSERT_TRUE(answer->has_value() && answer->value().has_value());
  EXPECT_EQ(answer->value()->nickName, "Ana");
  EXPECT_EQ(signedIn(), "Ana");
}

// Each row: who is signed in, the request, the PINs typed (each followed by
// Enter), then the answer, the member signed in afterwards, whether the gate
// is still open (and in which state), and whether "noPermission" showed.
struct Transition {
  const char* name;
  const char* signedInPin;  // "" for nobody
  std::vector<P> rights;
  bool checkCurrent;
  State opensIn;
  std::vector<const char*> pins;
  const char* answer;  // nickname; "" for none; nullptr while still open
  const char* signedInAfter;
  State finalState;
  bool noPermission;
};

TEST_F(GateTest, StateTable) {
  const std::vector<Transition> rows = {
      {"nobody; found member passes", "", {P::takeOrder}, true, State::Normal, {"2222"}, "Leo", "Leo", State::Closed, false},
      {"nobody; found member fails -> supervisor, stays signed in", "", {P::takeOrder}, true, State::Normal, {"3333"},
       nullptr, "Ana", State::Supervisor, false},
      {"supervisor after sign-in; supervisor passes", "", {P::takeOrder}, true, State::Normal, {"3333", "1111"}, "Mia",
       "Ana", State::Closed, false},
      {"signed-in member fails -> supervisor; supervisor passes", "3333", {P::takeOrder}, true, State::Supervisor,
       {"2222"}, "Leo", "Ana", State::Closed, false},
      {"supervisor fails -> noPermission", "3333", {P::payout}, true, State::Supervisor, {"2222"}, "", "Ana",
       State::Closed, true},
      {"signed in, not tested; found member passes", "2222", {}, false, State::Normal, {"3333"}, "Ana", "Leo",
       State::Closed, false},
      {"signed in, not tested; found member fails -> noPermission", "2222", {P::takeOrder}, false, State::Normal,
       {"3333"}, "", "Leo", State::Closed, true},
      {"unknown PIN: stays normal", "", {P::takeOrder}, true, State::Normal, {"9999"}, nullptr, "", State::Normal, false},
      {"unknown PIN in supervisor: stays", "3333", {P::takeOrder}, true, State::Supervisor, {"9999"}, nullptr, "Ana",
       State::Supervisor, false},
      {"empty entry names nobody", "", {}, true, State::Normal, {""}, nullptr, "", State::Normal, false},
  };
  for (const Transition& row : rows) {
    SCOPED_TRACE(row.name);
    bed.staff().setStaff(std::nullopt);
    while (bed.context->dialogs().alertCount() > 0) bed.context->dialogs().acceptAlert();
    if (*row.signedInPin) bed.signIn(row.signedInPin);
    auto answer = ask(row.rights, row.checkCurrent);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->state(), row.opensIn);
    PosStaffPasscodeController* open = dialog();
    for (const char* pin : row.pins) bed.enterPin(pin);
    if (row.answer) {
      ASSERT_TRUE(answer->has_value());
      EXPECT_EQ(answer->value() ? answer->value()->nickName : "", row.answer);
      EXPECT_EQ(dialog(), nullptr);
    } else {
      EXPECT_FALSE(answer->has_value());
      ASSERT_EQ(dialog(), open);
      EXPECT_EQ(open->state(), row.finalState);
      EXPECT_EQ(open->entryLength(), 0);  // a refused PIN is cleared
      open->dismiss();
      bed.settle();
      ASSERT_TRUE(answer->has_value());
      EXPECT_FALSE(answer->value().has_value());
    }
    EXPECT_EQ(signedIn(), row.signedInAfter);
    EXPECT_EQ(alerts() > 0, row.noPermission);
    if (row.noPermission) {
      EXPECT_EQ(bed.context->dialogs().alertText(), "You do not have permission");
    }
  }
}

TEST_F(GateTest, SharedPinMatchesNobody) {
  auto data = std::make_shared<Data>(*bed.context->storeData()->cachedData());
  data->staffs[2].posPin = "2222";
  bed.context->storeData()->setCachedData(data);
  auto answer = ask({}, false);
  bed.enterPin("2222");
  EXPECT_FALSE(answer->has_value());
  EXPECT_EQ(dialog()->entryLength(), 0);
  EXPECT_EQ(signedIn(), "");
}

TEST_F(GateTest, KeysAndDebounce) {
  auto answer = ask({}, false);
  PosStaffPasscodeController& d = *dialog();
  d.press("back");  // nothing to remove
  EXPECT_EQ(d.entryLength(), 0);
  for (const char* k : {"1", "2", "x", "3"}) d.press(k);  // a key that is no digit is ignored
  EXPECT_EQ(d.entry(), "123");
  d.press("back");
  EXPECT_EQ(d.entry(), "12");
  d.press("clear");
  EXPECT_EQ(d.entry(), "");
  // The physical keyboard: any character, Backspace, Enter.
  d.keyDown("a", Qt::Key_A);
  d.keyDown("\b", Qt::Key_Backspace);
  d.keyDown("", Qt::Key_Shift);
  for (const char* c : {"2", "2", "2", "2"}) d.keyDown(c, Qt::Key_2);
  EXPECT_EQ(d.entry(), "2222");
  // Two Enters 100 ms apart run one check, 300 ms after the last.
  d.keyDown("\r", Qt::Key_Return);
  bed.settle(std::chrono::milliseconds(100));
  d.enter();
  bed.settle(std::chrono::milliseconds(299));
  EXPECT_FALSE(answer->has_value());
  bed.settle(std::chrono::milliseconds(1));
  ASSERT_TRUE(answer->has_value());
  EXPECT_EQ(answer->value()->nickName, "Leo");
}

TEST_F(GateTest, WithoutStoreDataEnterChangesNothing) {
  bed.context->storeData()->setCachedData(nullptr);
  auto answer = ask({}, false);
  bed.enterPin("2222");
  EXPECT_FALSE(answer->has_value());
  EXPECT_EQ(dialog()->entry(), "2222");
}

// Whoever waits on a dialog still open when the window's shell goes hears
// nothing, and goes on; left waiting, it and the dialog would never end.
TEST_F(GateTest, AnOpenDialogAnswersNothingWhenTheGateGoes) {
  auto first = ask({}, false);
  auto second = ask({P::takeOrder}, false);
  ASSERT_NE(dialog(), nullptr);
  bed.shell.reset();
  bed.settle();
  ASSERT_TRUE(first->has_value());
  EXPECT_EQ(first->value(), std::nullopt);
  ASSERT_TRUE(second->has_value());
  EXPECT_EQ(second->value(), std::nullopt);
}

TEST_F(GateTest, RightsGateNamesTheAuthoriser) {
  bed.signIn("3333");
  auto run = [](PosStaffGate& gate, std::shared_ptr<std::optional<Authorisation>> out) -> QCoro::Task<void> {
    *out = co_await gate.allow(P::takeOrder);
  };
  auto answer = std::make_shared<std::optional<Authorisation>>();
  startDetached(run((*bed).gate(), answer), "allow");
  bed.settle();
  bed.enterPin("1111");
  ASSERT_TRUE(answer->has_value());
  EXPECT_TRUE((*answer)->allowed);
  EXPECT_EQ((*answer)->authorisedBy->nickName, "Mia");
  EXPECT_EQ(signedIn(), "Ana");
}

}  // namespace
}  // namespace kelth
