/*
 * Turns what the editor or a preset supplies into a value with a type, a rate and a display name.
 * Percentages come in as percent and are divided by 100 for storage, while labels are made from
 * the undivided number; amounts pass through unchanged. Both fromPreset overloads unpack their
 * setting into presetValue, which gets its name from presetLabel, whereas fromEntry takes a fixed
 * name from entryName.
 */
#include "records/catalog/discount_surcharge.h"

#include <cmath>
#include "core/record_define.h"

namespace kelth {

namespace {

// Percent labels show the rate cut to a whole number.
std::string wholePercent(double percent) {
  // NaN and infinity have no whole number to convert to, so they are caught before the cast. 12.9
  // gives "12" and -2.5 gives "-2".
  if (!std::isfinite(percent)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(percent)));
}

DiscountSurcharge presetValue(const std::optional<std::string>& name, const std::optional<double>& rate,
                              const std::optional<std::int64_t>& rateType,
                              const DiscountSurcharge::MoneyFormat& money) {
  // An empty optional never equals 1, so a preset without a rateType becomes an amount.
  const bool percent = rateType == 1;
  const double r = rate.value_or(0);
  // A rate of 10 with rateType 1 is stored as 0.1, but the label gets r itself and reads "(10 %)".
  return DiscountSurcharge{percent ? DiscountSurcharge::kPercent : DiscountSurcharge::kAmount,
                           percent ? r / 100 : r,
                           DiscountSurcharge::presetLabel(name.value_or(""), r, percent, money)};
}

}  // namespace

DiscountSurcharge DiscountSurcharge::copyWith(Change<std::string> newType, Change<double> newRate,
                                              Change<std::string> newName) const {
  DiscountSurcharge copy = *this;
  applyChange(copy.type, newType);
  applyChange(copy.rate, newRate);
  applyChange(copy.name, newName);
  return copy;
}

std::string DiscountSurcharge::entryName(std::string_view editorKind) {
  if (editorKind == "surcharge") return "Order Surcharge";
  if (editorKind == "itemDiscount") return "Item Discount";
  return "Order Discount";
}

DiscountSurcharge DiscountSurcharge::fromEntry(bool percent, double value, std::string_view editorKind) {
  return DiscountSurcharge{percent ? kPercent : kAmount, percent ? value / 100 : value,
                           entryName(editorKind)};
}

DiscountSurcharge DiscountSurcharge::fromPreset(const DiscountSetting& preset, const MoneyFormat& money) {
  return presetValue(preset.name, preset.rate, preset.rateType, money);
}

DiscountSurcharge DiscountSurcharge::fromPreset(const SurchargeSetting& preset, const MoneyFormat& money) {
  return presetValue(preset.name, preset.rate, preset.rateType, money);
}

std::string DiscountSurcharge::presetLabel(const std::string& name, double rate, bool percent,
                                           const MoneyFormat& money) {
  // An empty money function is allowed: the amount then goes through formatDouble instead.
  return name + " (" + (percent ? wholePercent(rate) + " %" : (money ? money(rate) : formatDouble(rate))) + ")";
}

DiscountSurcharge DiscountSurcharge::employeeDiscount(double percent) {
  return DiscountSurcharge{kPercent, percent / 100, "Employee Discount (" + wholePercent(percent) + " %)"};
}

}  // namespace kelth

namespace kelth {
KELTH_RECORD_DEFINE(DiscountSurcharge)
}  // namespace kelth
