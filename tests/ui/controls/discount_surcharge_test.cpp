// The discount and surcharge editor: what each road returns, the names, the
// applied marking and when the employee discount shows.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

#include "records/catalog/suggestion.h"
#include "records/order/order.h"
#include "records/org/staff.h"
#include "ui/controls/discount_surcharge_controller.h"

namespace kelth {
namespace {

using Preset = DiscountSurchargeController::Preset;

// Exercises the discount and surcharge editor without any QML, by calling the controller as its
// buttons would. The editor helper sets kind, mode, quick values and presets up front, and a test
// then adds an order or a staff member where the case needs one. Typed digits go through the entry
// until confirm, while quick values, presets and the employee discount finish at once. Both ways
// end in a stored result and one chosen signal. Percentages are given as whole numbers and
// returned as fractions, so 10 becomes 0.1.
Staff memberWith(double employeeDiscount, bool right) {
  StaffType type;
  type.employeeDiscount = employeeDiscount;
  type.discountEmployee = right;
  Staff staff;
  staff.nickName = "Mia";
  StaffStaffType link;
  link.staffType = type;
  staff.permissionsList.push_back(link);
  return staff;
}

// The editor skips the missing amount, so button 3 is the fifth value, 20. The percentages have no
// gap, and button 2 is 12.5.
Suggestion quickValues() {
  Suggestion s;
  s.amt1 = 1;
  s.amt2 = 2.5;
  s.amt3 = 5;
  s.amt5 = 20;  // amt4 left empty: no button
  s.perc1 = 5;
  s.perc2 = 10;
  s.perc3 = 12.5;
  s.perc4 = 15;
  s.perc5 = 20;
  return s;
}

struct Editor {
  DiscountSurchargeController controller;
  explicit Editor(const char* kind = "orderDiscount", const char* mode = "pos") {
    controller.setKind(kind);
    controller.setPosMode(mode);
    controller.setSuggestion(quickValues());
    // The last number selects the type, as the cases below show: 1 makes a percentage, so 10
    // becomes a rate of 0.1, and 2 makes an amount, so 5 stays 5.
    controller.setPresets({Preset{"Lunch", 10, 1}, Preset{"Staff meal", 5, 2}, Preset{"Happy", 15, 1}});
  }
  void type(std::initializer_list<const char*> keys) {
    // One entry is one key press, so "00" counts as a single key that adds two digits.
    for (const char* k : keys) controller.press(KeyPads::digitKey(k));
  }
  // Without a result it returns type "none" and rate -1, which match no expected value, so the
  // case fails with readable output.
  DiscountSurcharge result() const { return controller.result().value_or(DiscountSurcharge{"none", -1, ""}); }
};

TEST(DiscountEditor, EveryRoadReturnsItsTypeRateAndName) {
  struct Case {
    const char* name;
    const char* kind;
    std::function<void(Editor&)> act;
    DiscountSurcharge expected;
  };
  // Typed digits fill from the right with two decimals: 5 and 00 give 5.00, and 1234 gives 12.34
  // percent, a rate of 0.1234. 15000 would be 150 percent and is capped at 1.0. Names follow the
  // kind, except for presets and the employee discount, which bring their own. For 12.5 percent
  // the name shows 12 while the rate keeps 0.125.
  const std::vector<Case> cases = {
      {"confirm untouched", "orderDiscount", [](Editor& e) { e.controller.confirm(); }, {"amount", 0, "Order Discount"}},
      {"typed percent capped", "itemDiscount",
       [](Editor& e) {
         e.controller.switchMode();
         e.type({"1", "5", "0", "0", "0"});
         e.controller.confirm();
       },
       {"percent", 1.0, "Item Discount"}},
      {"typed amount", "surcharge",
       [](Editor& e) {
         e.type({"5", "00"});
         e.controller.confirm();
       },
       {"amount", 5.0, "Order Surcharge"}},
      {"typed percent", "orderDiscount",
       [](Editor& e) {
         e.controller.switchMode();
         e.type({"1", "2", "3", "4"});
         e.controller.confirm();
       },
       {"percent", 0.1234, "Order Discount"}},
      {"quick amount", "orderDiscount", [](Editor& e) { e.controller.pickQuick(3); }, {"amount", 20, "Order Discount"}},
      {"quick percent", "surcharge",
       [](Editor& e) {
         e.controller.switchMode();
         e.controller.pickQuick(2);
       },
       {"percent", 0.125, "Order Surcharge"}},
      {"percent preset", "orderDiscount", [](Editor& e) { e.controller.pickPreset(0); }, {"percent", 0.1, "Lunch (10 %)"}},
      {"amount preset", "surcharge", [](Editor& e) { e.controller.pickPreset(1); }, {"amount", 5, "Staff meal ($5.00)"}},
      {"employee discount", "orderDiscount",
       [](Editor& e) {
         e.controller.setStaff(memberWith(12.5, true));
         e.controller.pickEmployeeDiscount();
       },
       {"percent", 0.125, "Employee Discount (12 %)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new editor for each case, so no mode or entry carries over.
    Editor editor(c.kind);
    // Has to listen before the action, as the signal is sent while it runs.
    QSignalSpy chosen(&editor.controller, &DiscountSurchargeController::chosen);
    c.act(editor);
    const DiscountSurcharge got = editor.result();
    EXPECT_EQ(got.type, c.expected.type);
    EXPECT_DOUBLE_EQ(got.rate, c.expected.rate);
    EXPECT_EQ(got.name, c.expected.name);
    // Stops here if the count is wrong, since the next line reads the first signal. Confirming an
    // untouched entry counts as a choice too, with amount 0.
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toMap()["name"].toString().toStdString(), c.expected.name);
  }
}

TEST(DiscountEditor, TheEntryFollowsTheModeAndStartsAfreshOnEachSwitch) {
  Editor editor;
  EXPECT_EQ(editor.controller.entry()->text(), "$ 0.00");
  editor.type({"1", "2", "3", "4"});
  EXPECT_EQ(editor.controller.entry()->text(), "$ 12.34");
  editor.controller.press(KeyPads::backspaceKey());
  // Backspace shifts the digits back to the right: 12.34 becomes 1.23.
  EXPECT_EQ(editor.controller.entry()->text(), "$ 1.23");
  editor.controller.switchMode();
  EXPECT_EQ(editor.controller.modeKey(), "percent");
  // The typed amount is dropped, not converted to a percentage.
  EXPECT_EQ(editor.controller.entry()->text(), "0.00 %");
  EXPECT_EQ(editor.controller.quickLabels(), (QStringList{"5 %", "10 %", "12 %", "15 %", "20 %"}));
  editor.controller.switchMode();
  // Four labels for five amounts, because the empty one has no button.
  EXPECT_EQ(editor.controller.quickLabels(), (QStringList{"$1.00", "$2.50", "$5.00", "$20.00"}));
}

TEST(DiscountEditor, PresetsOfTheOrderAreMarkedOnTheStaffPosOnly) {
  auto order = std::make_shared<Order>();
  OrderDiscount discount;
  // A preset is recognised by its rate: 0.1 matches Lunch at 10 percent, and the surcharge's 0.15
  // matches Happy.
  discount.rate = 0.1;
  order->discountList.push_back(discount);
  OrderSurcharge surcharge;
  surcharge.rate = 0.15;
  order->surchargeList.push_back(surcharge);
  // Builds an editor per call on the same order, so the results differ by kind and mode alone.
  auto applied = [&](const char* kind, const char* mode) {
    Editor editor(kind, mode);
    editor.controller.setOrder(order);
    std::vector<bool> marks;
    for (const QVariant& b : editor.controller.presetButtons()) marks.push_back(b.toMap()["applied"].toBool());
    return marks;
  };
  // Order discounts are compared with the discount list and surcharges with the surcharge list, so
  // each kind marks a different preset. Item discounts mark none, even on the staff POS.
  EXPECT_EQ(applied("orderDiscount", "pos"), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(applied("surcharge", "pos"), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(applied("itemDiscount", "pos"), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(applied("orderDiscount", "handpos"), (std::vector<bool>{false, false, false}));
  Editor editor;
  EXPECT_EQ(editor.controller.presetButtons()[0].toMap()["label"].toString(), "Lunch (10 %)");
}

TEST(DiscountEditor, EmployeeDiscountOnlyOnTheStaffPosForOrderDiscountsWithTheRight) {
  struct Case {
    const char* kind;
    const char* mode;
    std::optional<Staff> staff;
    bool shows;
  };
  // The first case meets all the conditions, and each later one breaks a single condition: kind,
  // mode, a rate of 0, the missing right, or a staff member without a role or not set at all.
  const std::vector<Case> cases = {
      {"orderDiscount", "pos", memberWith(10, true), true},
      {"itemDiscount", "pos", memberWith(10, true), false},
      {"surcharge", "pos", memberWith(10, true), false},
      {"orderDiscount", "handpos", memberWith(10, true), false},
      {"orderDiscount", "pos", memberWith(0, true), false},
      {"orderDiscount", "pos", memberWith(10, false), false},
      {"orderDiscount", "pos", Staff{}, false},  // no role
      {"orderDiscount", "pos", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
    Editor editor(c.kind, c.mode);
    editor.controller.setStaff(c.staff);
    EXPECT_EQ(editor.controller.showsEmployeeDiscount(), c.shows);
    QSignalSpy chosen(&editor.controller, &DiscountSurchargeController::chosen);
    // Called even when the button is hidden: the controller itself has to refuse, and then sends
    // no signal.
    editor.controller.pickEmployeeDiscount();
    EXPECT_EQ(chosen.count(), c.shows ? 1 : 0);
  }
  Editor handheld("orderDiscount", "handpos");
  // The handheld shows its presets in a strip in place of the side panel; the kiosk has neither.
  EXPECT_FALSE(handheld.controller.showsSidePanel());
  EXPECT_TRUE(handheld.controller.showsPresetStrip());
  EXPECT_EQ(handheld.controller.keySize(), 110);
  Editor kiosk("orderDiscount", "kiosk");
  EXPECT_FALSE(kiosk.controller.showsSidePanel() || kiosk.controller.showsPresetStrip());
}

}  // namespace
}  // namespace kelth
