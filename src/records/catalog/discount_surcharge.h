#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/record.h"
#include "records/org/discount_setting.h"
#include "records/org/staff_type.h"
#include "records/org/surcharge_setting.h"

namespace kelth {

// The discount or surcharge value that the discount and surcharge editor
// returns: "percent" with the fraction of 1 as rate, or "amount" with money.
struct DiscountSurcharge {
  std::string type;
  double rate = 0;
  std::string name;

  static constexpr const char* kPercent = "percent";
  static constexpr const char* kAmount = "amount";

  // The money form of an amount, as the formatting rules show it.
  using MoneyFormat = std::function<std::string(double)>;

  DiscountSurcharge copyWith(Change<std::string> type = {}, Change<double> rate = {},
                             Change<std::string> name = {}) const;

  // The name of a typed or quick value, by the editor's kind
  // ("surcharge", "itemDiscount", "orderDiscount").
  static std::string entryName(std::string_view editorKind);
  // A typed or quick value: a percentage in percent, or an amount.
  static DiscountSurcharge fromEntry(bool percent, double value, std::string_view editorKind);
  // A preset of the branch: rateType 1 is a percentage, any other an amount.
  static DiscountSurcharge fromPreset(const DiscountSetting& preset, const MoneyFormat& money);
  static DiscountSurcharge fromPreset(const SurchargeSetting& preset, const MoneyFormat& money);
  // The preset's button label, which is also the value's name: "Lunch (10 %)".
  static std::string presetLabel(const std::string& name, double rate, bool percent,
                                 const MoneyFormat& money);
  // The employee discount of a staff type, given in percent.
  static DiscountSurcharge employeeDiscount(double percent);
  static DiscountSurcharge employeeDiscount(const StaffType& staffType) {
    return employeeDiscount(staffType.employeeDiscount.value_or(0));
  }

  KELTH_RECORD(DiscountSurcharge, KF("type", type), KF("rate", rate), KF("name", name))
};

}  // namespace kelth
