// Screenshots of the keypads' pages and the pickers for review, against the
// stand-in's sample store: each is written into KELTH_SCREENSHOT_DIR (else
// the test's temporary folder) and must show more than its background.

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>
#include <memory>
#include <vector>

#include "records/catalog/data.h"
#include "records/catalog/suggestion.h"
#include "records/order/order.h"
#include "services/store/data_service.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/number_input_controller.h"
#include "ui/controls/passcode_controller.h"
#include "ui/controls/picker_controllers.h"
#include "ui/controls/start_up_controller.h"
#include "ui/controls/virtual_keyboard_controller.h"
#include "tests/ui/support/screenshot_support.h"
#include "support/wait_for.h"

namespace kelth {
namespace {

// Builds the resource URL from a bare component name: page("PasscodePage") gives
// qrc:/Kelth/Controls/PasscodePage.qml. The name goes in without folder or extension.
QUrl page(const char* name) { return QUrl(QString("qrc:/Kelth/Controls/%1.qml").arg(name)); }

// Turns the key names into key maps through KeyPads::digitKey and hands them to the callback in
// the order given. A callback is taken because the controllers typed into here are different
// classes with their own press(). A name is one press, so {"1", "2", "5", "00"} makes four
// presses, not five.
void typeKeys(const std::function<void(const QVariantMap&)>& press, const std::vector<const char*>& keys) {
  for (const char* k : keys) press(KeyPads::digitKey(k));
}

// One controller serves the handheld page and the staff dialog. It outlives both shots, so the
// three digits typed once show in both pictures.
TEST(PageScreenshots, PasscodeControlAndPage) {
  testing::ScreenshotBench handheld("handpos");
  PasscodeController control;
  typeKeys([&](const QVariantMap& k) { control.press(k); }, {"1", "2", "3"});
  handheld.keep(handheld.shoot(page("PasscodeWidget"), Scale::kHandheldSize, testing::withController(&control)), "PasscodeWidget_720x1280");

  testing::ScreenshotBench pos("pos");
  // Shown as a dialog this time, with 800 by 1300 passed as the body's own size, smaller than the
  // window the file name gives.
  pos.keep(pos.shootDialog(page("PasscodeWidget"), Scale::kStaffPosSize, testing::withController(&control, {{"width", 800}, {"height", 1300}})),
       "PasscodeWidget_dialog_2048x1536");
  testing::ScreenshotBench tablet("tablet_order");
  // The full page has its own controller type, so the digits typed above do not carry over and it
  // gets two of its own.
  PasscodePageController passcodePage;
  typeKeys([&](const QVariantMap& k) { passcodePage.press(k); }, {"4", "2"});
  tablet.keep(tablet.shoot(page("PasscodePage"), Scale::kStaffPosSize, testing::withController(&passcodePage)), "PasscodePage_2048x1536");
}

TEST(PageScreenshots, NumberInputInEachType) {
  // One picture's input: the type set on the controller, the name that ends up in the file name
  // and in a failure message, and the keys in typing order.
  struct Shot {
    NumberInputController::Type type;
    const char* name;
    std::vector<const char*> keys;  // owned: a list member's array would end with the line that made it
  };
  // The rows differ in length and in their zeros: guest starts with a "0", and other ends with the
  // "00" key, so it is three presses for four digits.
  const std::vector<Shot> shots = {
      {NumberInputController::Price, "price", {"1", "2", "3", "4", "5", "6"}},
      {NumberInputController::Quantity, "quantity", {"1", "2"}},
      {NumberInputController::Phone, "phone", {"6", "0", "3", "5", "5", "5", "0", "1"}},
      {NumberInputController::Weight, "weight", {"1", "2", "5"}},
      {NumberInputController::Guest, "guest", {"0", "4"}},
      {NumberInputController::Other, "other", {"7", "7", "00"}},
  };
  testing::ScreenshotBench pos("pos");
  // The controller is made anew for each row so that digits of one type do not run into the next.
  // The bench is shared, and s.name keeps the files apart.
  for (const Shot& s : shots) {
    NumberInputController controller;
    controller.setTitle("enterNewPrice");
    // The type is set before the first key, so the digits go into a field that already knows which
    // kind of number it holds.
    controller.setNumberType(s.type);
    controller.shown();
    typeKeys([&](const QVariantMap& k) { controller.press(k); }, s.keys);
    EXPECT_FALSE(controller.field()->text().isEmpty()) << s.name;  // the shot shows what was typed
    pos.keep(pos.shootDialog(page("NumberInputView"), Scale::kStaffPosSize, testing::withController(&controller, {{"width", 1100}, {"height", 1480}})),
         QString("NumberInputView_%1_2048x1536").arg(s.name));
  }
  testing::ScreenshotBench handheld("handpos");
  // No type is set on this one, so it keeps the type a new controller starts with. The mode is
  // told to the controller as well as to the bench; both say handpos.
  NumberInputController price;
  price.setTitle("enterNewPrice");
  price.setPosMode("handpos");
  typeKeys([&](const QVariantMap& k) { price.press(k); }, {"1", "2", "5", "00"});
  handheld.keep(handheld.shootDialog(page("NumberInputView"), Scale::kHandheldSize, testing::withController(&price, {{"width", 640}, {"height", 1200}})),
       "NumberInputView_price_720x1280");
}

// The sample store with what the editor shows: presets, quick values and a
// manager with an employee discount.
struct EditorData {
  // Parsed when the struct is made, so each EditorData holds a store of its own. manager() takes
  // staffs.front() from it unchecked, so the sample must have at least one staff member.
  DataPtr data = fromJson<DataPtr>(standin::sampleStoreData());
  // Copies the first staff member and puts an employee discount of 15 on the staff type of the
  // first permission. Without such a permission or staff type the copy comes back with no discount
  // added.
  Staff manager() const {
    Staff mia = data->staffs.front();
    // The empty check has to come first, since front() of an empty list is undefined.
    if (!mia.permissionsList.empty() && mia.permissionsList.front().staffType) {
      mia.permissionsList.front().staffType->employeeDiscount = 15;
      mia.permissionsList.front().staffType->discountEmployee = true;
    }
    return mia;
  }
  // Staff meal alone has 2 as its last value, the others have 1, so the editor gets entries with
  // both.
  static std::vector<DiscountSurchargeController::Preset> presets() {
    return {{"Lunch", 10, 1}, {"Happy hour", 15, 1}, {"Staff meal", 5, 2}, {"Loyalty", 20, 1}};
  }
  // Stand-by for a store without a suggestion of its own: five amounts from 1 to 20 and five
  // percentages from 5 to 25, both rising.
  static Suggestion quickValues() {
    Suggestion s;
    s.amt1 = 1; s.amt2 = 2; s.amt3 = 5; s.amt4 = 10; s.amt5 = 20;
    s.perc1 = 5; s.perc2 = 10; s.perc3 = 15; s.perc4 = 20; s.perc5 = 25;
    return s;
  }
};

// Draws the editor for three pairs of mode and kind. The order and the store are shared by the
// three runs, while bench and editor are made anew, so typed digits and a switched mode do not
// carry over.
TEST(PageScreenshots, DiscountEditor) {
  EditorData data;
  auto order = std::make_shared<Order>();
  OrderDiscount lunch;
  lunch.rate = 0.1;
  // The order has a discount before the editor opens on it, so the pictures show an editor over a
  // list that is not empty.
  order->discountList.push_back(lunch);
  // The mode goes to both the bench and the editor. The window decides the dialog's width and the
  // size in the file name, and percent asks for one switch of the mode before typing.
  struct Shot {
    const char* mode;
    const char* kind;
    bool percent;
    QSize window;
  };
  for (const Shot& s : {Shot{"pos", "orderDiscount", false, Scale::kStaffPosSize},
                        Shot{"pos", "surcharge", true, Scale::kStaffPosSize},
                        Shot{"handpos", "itemDiscount", false, Scale::kHandheldSize}}) {
    testing::ScreenshotBench bench(s.mode);
    DiscountSurchargeController editor;
    editor.setKind(s.kind);
    editor.setPosMode(s.mode);
    // The store's own suggestion wins, and quickValues() steps in when there is none. value_or
    // takes a finished value, so quickValues() runs in both cases.
    editor.setSuggestion(data.data->surchargeSuggestionSettingDiscount.value_or(EditorData::quickValues()));
    editor.setPresets(EditorData::presets());
    editor.setStaff(data.manager());
    editor.setOrder(order);
    // Switches away from the mode a new editor starts in, so the percent row relies on that start
    // not being percent. It comes before the keys so that 1, 2, 5 are typed in the mode the
    // picture is meant to show.
    if (s.percent) editor.switchMode();
    typeKeys([&](const QVariantMap& k) { editor.press(k); }, {"1", "2", "5"});
    // The 900 of the staff window would not fit the 720 pixels of the handheld, which gets 680. No
    // height is passed.
    const int width = s.window == Scale::kHandheldSize ? 680 : 900;
    bench.keep(bench.shootDialog(page("DiscountSurchargeView"), s.window, testing::withController(&editor, {{"width", width}})),
         QString("DiscountSurchargeView_%1_%2_%3x%4").arg(s.mode, s.kind).arg(s.window.width()).arg(s.window.height()));
  }
}

// The guest controller goes through two benches, so the one 4 pressed here shows in the handheld
// picture and in the staff one.
TEST(PageScreenshots, GuestNumberPickersAndKeyboard) {
  testing::ScreenshotBench handheld("handpos");
  GuestNumberController guests;
  guests.press(KeyPads::digitKey("4"));
  handheld.keep(handheld.shoot(page("EnterGuestNumber"), Scale::kHandheldSize, testing::withController(&guests)), "EnterGuestNumber_720x1280");

  testing::ScreenshotBench pos("pos");
  pos.keep(pos.shoot(page("EnterGuestNumber"), Scale::kStaffPosSize, testing::withController(&guests)), "EnterGuestNumber_2048x1536");
  DatePickerController date;
  // A fixed clock makes the calendar the same on whatever day the test runs. The chosen day, the
  // 11th, is in the clock's month but is not its 15th, so today and the choice can be told apart.
  date.setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(16, 30)); });
  date.setInitialDate(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
  // popupOpen goes in as a starting property because no tap opens the calendar here. The window is
  // 600 by 900 instead of a terminal's size.
  pos.keep(pos.shootDialog(page("PopOverDatePicker"), QSize(600, 900),
                            testing::withController(&date, {{"showArrowNavigation", true}, {"showClearButton", true},
                                         {"backgroundColor", "white"}, {"popupOpen", true}})),
       "PopOverDatePicker_open");
  TimePickerController time;
  time.setInitialTime(QDateTime(QDate(2026, 12, 15), QTime(18, 45)));
  pos.keep(pos.shootDialog(page("ThreeSectionTimePicker"), QSize(400, 120), testing::withController(&time)), "ThreeSectionTimePicker");
  NumberPickerController numbers;
  // One step before the picture, so the picker is drawn after a move and not as it was made.
  numbers.next();
  pos.keep(pos.shootDialog(page("NumberPicker"), Scale::kStaffPosSize, testing::withController(&numbers, {{"title", "Number of guests"}})),
       "NumberPicker_2048x1536");

  testing::ScreenshotBench kiosk("kiosk");
  VirtualKeyboardController keyboard;
  kiosk.keep(kiosk.shootDialog(page("VirtualKeyboard"), Scale::kKioskSize, testing::withController(&keyboard, {{"width", 1080}, {"height", 330}})),
       "VirtualKeyboard_1080x1920");
  // The key pad is drawn without a controller; a width is the one property it gets.
  kiosk.keep(kiosk.shootDialog(page("NumberKeyPad"), Scale::kKioskSize, {{"width", 1080}}), "NumberKeyPad_1080x1920");
  // Must stay after the kiosk picture: both use the same keyboard object, so an earlier press
  // would put Shift into that one too.
  keyboard.press(3, 0);  // Shift
  pos.keep(pos.shootDialog(page("VirtualKeyboard"), Scale::kStaffPosSize, testing::withController(&keyboard, {{"width", 2048}, {"height", 480}})),
       "VirtualKeyboard_shift_2048x1536");
}

// Takes the same page twice from one controller, before and after a branch is chosen.
TEST(PageScreenshots, StartUpBothSteps) {
  testing::ScreenshotBench bench("pos");
  StartUpController startUp;
  // The steps that register the terminal and load the store are left unset, as this test stops
  // before a server is chosen.
  StartUpController::Steps steps;
  steps.storage = bench.bed().storage;
  steps.branchList = [] {
    const Json data = standin::sampleStoreData();
    return Json{{"companyID", data["company"]["id"]}, {"availableBranches", data["branches"]}};
  };
  steps.scanAddress = [] { return QStringLiteral("127.0.0.1"); };
  // Together with the loopback address this points the scan at the bench's own server, so that is
  // the one it finds.
  steps.scanPort = bench.bed().server.port();
  steps.connectTimeoutMs = 2000;
  startUp.open(std::move(steps));
  bench.keep(bench.shoot(page("StartUpPage"), Scale::kStaffPosSize, testing::withController(&startUp)), "StartUpPage_branch_2048x1536");
  // The scan runs beside the page. Waiting for its result keeps the second picture from showing an
  // empty server list, and the assertion ends the test if nothing is found in time.
  ASSERT_TRUE(testing::waitUntil([&] { return !startUp.servers().isEmpty(); }));
  startUp.chooseBranch(0);
  bench.keep(bench.shoot(page("StartUpPage"), Scale::kStaffPosSize, testing::withController(&startUp)), "StartUpPage_server_2048x1536");
}

}  // namespace
}  // namespace kelth
