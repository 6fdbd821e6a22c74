/*
 * Holds the switches that choose what the close-out report shows, as plain data without methods.
 * The switches are independent members: nothing here turns one on or off because of another. Each
 * member appears twice, once as a declaration with its default and once in the field list that
 * hands it to the record macro.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// Layout of the close-out report: one switch per section.
struct CloseOutReportSetting {
  // The two identifiers can be absent, whereas the switches below are plain bools with no unset
  // state.
  std::optional<std::string> id;
  std::optional<std::string> companyID;
  // Every switch starts off, so a setting built without values has all sections disabled.
  bool showHeader = false;
  bool showTimeOfActions = false;
  bool branchAddress = false;
  bool branchPhone = false;
  bool closeOutSummary = false;
  bool salesBreakdown = false;
  bool sales = false;
  bool paymentSummary = false;
  bool cashPayment = false;
  bool creditCardPayment = false;
  bool creditCardSale = false;
  bool creditCardBank = false;
  bool loyalty = false;
  bool otherPayments = false;
  bool prepaid = false;
  bool giftCardSales = false;
  bool certificateSales = false;
  bool loyaltyReloads = false;
  bool salesSummary = false;
  bool foodSales = false;
  bool salesCategory = false;
  bool surcharge = false;
  bool orderSummary = false;
  // From here to dineInBreakdown the switches come in pairs, one for the order kind and one for
  // its breakdown. Both are stored separately, so a breakdown can be on while its kind is off;
  // code that reads them has to allow for that.
  bool bar = false;
  bool barBreakdown = false;
  bool pickUp = false;
  bool pickUpBreakdown = false;
  bool delivery = false;
  bool deliveryBreakdown = false;
  bool togo = false;
  bool togoBreakdown = false;
  bool dineIn = false;
  bool dineInBreakdown = false;
  bool otherDetails = false;
  // Has no plain switch beside it, unlike the pairs above; voidOrderBreakdown is the same.
  bool deletedDishBreakdown = false;
  bool discount = false;
  bool unpaidOrder = false;
  bool voidOrderBreakdown = false;
  bool payout = false;
  bool tipSummary = false;
  bool creditCardTips = false;
  bool celebrationCakes = false;
  bool taxSummary = false;
  bool taxInfo = false;
  bool averageSales = false;
  bool review = false;

  // A new section needs an entry here as well as a member, since the macro sees only what is
  // listed. The quoted keys match the member names letter for letter, so renaming a member alone
  // would leave its key unchanged.
  KELTH_RECORD(CloseOutReportSetting, KF("id", id), KF("companyID", companyID),
               KF("showHeader", showHeader), KF("showTimeOfActions", showTimeOfActions),
               KF("branchAddress", branchAddress), KF("branchPhone", branchPhone),
               KF("closeOutSummary", closeOutSummary), KF("salesBreakdown", salesBreakdown),
               KF("sales", sales), KF("paymentSummary", paymentSummary),
               KF("cashPayment", cashPayment), KF("creditCardPayment", creditCardPayment),
               KF("creditCardSale", creditCardSale), KF("creditCardBank", creditCardBank),
               KF("loyalty", loyalty), KF("otherPayments", otherPayments), KF("prepaid", prepaid),
               KF("giftCardSales", giftCardSales), KF("certificateSales", certificateSales),
               KF("loyaltyReloads", loyaltyReloads), KF("salesSummary", salesSummary),
               KF("foodSales", foodSales), KF("salesCategory", salesCategory),
               KF("surcharge", surcharge), KF("orderSummary", orderSummary), KF("bar", bar),
               KF("barBreakdown", barBreakdown), KF("pickUp", pickUp),
               KF("pickUpBreakdown", pickUpBreakdown), KF("delivery", delivery),
               KF("deliveryBreakdown", deliveryBreakdown), KF("togo", togo),
               KF("togoBreakdown", togoBreakdown), KF("dineIn", dineIn),
               KF("dineInBreakdown", dineInBreakdown), KF("otherDetails", otherDetails),
               KF("deletedDishBreakdown", deletedDishBreakdown), KF("discount", discount),
               KF("unpaidOrder", unpaidOrder), KF("voidOrderBreakdown", voidOrderBreakdown),
               KF("payout", payout), KF("tipSummary", tipSummary),
               KF("creditCardTips", creditCardTips), KF("celebrationCakes", celebrationCakes),
               KF("taxSummary", taxSummary), KF("taxInfo", taxInfo),
               KF("averageSales", averageSales), KF("review", review))
};

}  // namespace kelth

// Placed after the namespace closes, so the type is written with its full name.
KELTH_RECORD_VECTOR(kelth::CloseOutReportSetting)
