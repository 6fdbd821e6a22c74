/*
 * Gives a JSON sample of each organisation record to the shared contract, then tests the records
 * that work something out from their fields. Those are time slots that can run past midnight, the
 * line count of display formats, the lists of tip presets and the preselected void reason. The
 * last test covers defaults, required fields and values that a read must refuse. The slot tests
 * use local times, and only the time of day in them matters.
 */
#include <gtest/gtest.h>

#include "records/org/attendance_setting.h"
#include "records/org/branch.h"
#include "records/org/company.h"
#include "records/org/discount_setting.h"
#include "records/org/kelth_online_order_setting.h"
#include "records/org/pos_delivery_setting.h"
#include "records/org/pos_display_setting.h"
#include "records/org/pos_home_setting.h"
#include "records/org/pos_notification.h"
#include "records/org/pos_other_setting.h"
#include "records/org/printer_setting.h"
#include "records/org/reward_setting.h"
#include "records/org/shift.h"
#include "records/org/surcharge_setting.h"
#include "records/org/third_party_order_setting.h"
#include "records/org/time_range.h"
#include "records/org/tips_setting.h"
#include "records/org/void_reason.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

// The samples of records that hold other records write the inner ones out too. Some inner fields
// are null there, such as the image of the ad image in Branch, while the sample of the inner
// record itself has them set.
KELTH_RECORD_CONTRACT(AdImage, R"({"branchId":"b","imageId":3,"image":"i","adImageType":1})")
KELTH_RECORD_CONTRACT(
    Branch,
    R"({"id":"b","companyID":"c","name":"Main","street":"1 Road","city":"Town","state":"ST",)"
    R"("country":"US","zip":"00001","website":"w","email":"e","phone":"555","fax":"556",)"
    R"("imageID":7,"status":1,"isParent":false,"isDeleted":false,"doAutoCloseout":true,)"
    R"("autoCloseOutTime":"2024-01-02T03:04:05.000Z","isThisBranch":true,"mid":"m",)"
    R"("latitude":40.5,"longitude":-73.25,)"
    R"("adImages":[{"branchId":"b","imageId":3,"image":null,"adImageType":null}]})")
KELTH_RECORD_CONTRACT(
    Company,
    R"({"id":"c","companyName":"Co","headquarter":"h","street":"s","city":"c","state":"st",)"
    R"("country":"US","zip":"z","website":"w","fName":"F","lName":"L","email":"e","phone":"p",)"
    R"("fax":"f","imageID":2})")
KELTH_RECORD_CONTRACT(CompanyOrderType,
                      R"({"companyID":"c","orderTypeID":1,"isEnabled":true,)"
                      R"("orderType":{"id":1,"name":"delivery","color":"#fff"}})")
KELTH_RECORD_CONTRACT(CompanyPaymentType, R"({"companyID":"c","paymentTypeID":11,"isEnabled":false})")
KELTH_RECORD_CONTRACT(
    Shift,
    R"({"id":"s","start":"2024-01-02T09:00:00.000","end":"2024-01-02T17:00:00.000","title":"Day",)"
    R"("color":"#000","allDay":false,"customValue":true,"staffTypeID":2,"staffID":3,)"
    R"("branchID":"b","shiftTypeID":"t"})")
KELTH_RECORD_CONTRACT(
    TimeRange,
    R"({"id":1,"parentId":0,"isParent":true,"branchId":"b","companyId":"c","name":"Late",)"
    R"("start":"2024-01-02T22:00:00.000","end":"2024-01-03T02:00:00.000","orderIndex":1})")
KELTH_RECORD_CONTRACT(
    AttendanceSetting,
    R"({"id":"a","clockInWithoutShift":true,"printReportAtClockOut":false,"autoClockOut":true,)"
    R"("autoClockOutTime":"2024-01-02T23:00:00.000","gracePeriod":5,"threshold":15})")
KELTH_RECORD_CONTRACT(VoidReason,
                      R"({"id":1,"name":"Wrong item","isDeleted":false,"isParent":false,)"
                      R"("parentId":null,"default":true})")
KELTH_RECORD_CONTRACT(PosNotification,
                      R"({"id":"n1","title":"New order","description":"d",)"
                      R"("time":"2024-01-02T03:04:05.000Z","isRead":false,)"
                      R"("notificationType":"ONLINE_ORDER","orderID":"o1"})")
KELTH_RECORD_CONTRACT(BranchOrderDetailDisplayFormat,
                      R"({"orderDetailDisplayFormatId":1,"posDisplaySettingId":2,"orderTypeId":5})")
KELTH_RECORD_CONTRACT(
    PosDisplaySetting,
    R"({"branchId":"b","companyId":"c","displayFontSize":18.5,"groupSameProduct":true,"id":2,)"
    R"("orderNumbers":3,"payByGiftCard":true,"payByOthers":false,"payByVoucher":true,)"
    R"("slideshowSpeed":5,"orderBySeat":true,"skipTablePin":false,"editFloorPlan":true,)"
    R"("delaySend":true,"customerDisplayType":2,"signatureType":1,"dineIn":true,"stay":true,)"
    R"("toGo":false,"noSale":true,"clockIn":true,"pickUp":false,"delivery":true,"driveThru":false,)"
    R"("bar":true,"creditCardTypes":false,"amex":true,"discover":false,"mastercard":true,)"
    R"("visa":true,"wechat":false,"venmo":false,"alipay":true,"googlePay":false,"applePay":true,)"
    R"("showItemPrice":true,"showItemImage":false,"orderDetailDisplayFormats":[)"
    R"({"orderDetailDisplayFormatId":1,"posDisplaySettingId":2,"orderTypeId":5}],)"
    R"("branchIds":["b","b2"],"secondLanguage":"es-MX"})")
KELTH_RECORD_CONTRACT(PosLanguage, R"({"posOtherSettingId":1,"languageId":2})")
KELTH_RECORD_CONTRACT(
    PosOtherSetting,
    R"({"id":1,"branchId":"b","companyId":"c","allowPayout":true,"autoLogout":30,)"
    R"("resetOrderNum":false,"themeColor":"#75B691","timeClock":1,)"
    R"("languages":[{"posOtherSettingId":1,"languageId":2}],"branchIds":["b"],)"
    R"("autoCleanTable":true})")
KELTH_RECORD_CONTRACT(PosHomeSetting,
                      R"({"id":1,"branchID":"b","typeId":3,"x":2,"y":1,"color":"#6CBEBF"})")
KELTH_RECORD_CONTRACT(PosDeliverySetting,
                      R"({"branchID":"b","defaultPickupPrepTime":15,"defaultDeliveryPrepTime":40,)"
                      R"("defaultDeliveryFee":4.5})")
KELTH_RECORD_CONTRACT(
    TipsSetting,
    R"({"id":1,"branchId":"b","companyId":"c","tipsThreshold":20.0,"isTipBeforeTax":true,)"
    R"("tip1Perc":15.0,"tip2Perc":18.0,"tip3Perc":20.0,"tip4Perc":25.0,"tip1Amt":1.0,)"
    R"("tip2Amt":2.0,"tip3Amt":3.0,"tip4Amt":5.0,"creditCardTipRate":0.5,)"
    R"("serviceChargeCondition":1,"serviceChargePercentage":10.0,"gratutityCondition":6,)"
    R"("gratutityPercentage":18.0,"paymentAdjustmentType":1,"ccSurchargeDisplayName":"CC fee",)"
    R"("cashDiscountDisplayName":"Cash discount","ccSurchargeValue":3.5,"ccSurchargeFlag":0,)"
    R"("cashDiscountValue":2.0,"cashDiscountFlag":1,"branchIds":["b"]})")
KELTH_RECORD_CONTRACT(DiscountSettingOrderType, R"({"discountSettingId":"d","orderTypeId":1})")
KELTH_RECORD_CONTRACT(DiscountSettingPaymentType, R"({"discountSettingId":"d","paymentTypeId":1})")
KELTH_RECORD_CONTRACT(
    DiscountSetting,
    R"({"id":"d","companyId":"c","branchId":"b","name":"10%","rate":10.0,"rateType":1,)"
    R"("auto":false,"index":2,"orderTypes":[{"discountSettingId":"d","orderTypeId":1}],)"
    R"("paymentTypes":[{"discountSettingId":"d","paymentTypeId":3}]})")
KELTH_RECORD_CONTRACT(SurchargeSettingOrderType, R"({"surchargeSettingId":"s","orderTypeId":1})")
KELTH_RECORD_CONTRACT(SurchargeSettingPaymentType, R"({"surchargeSettingId":"s","paymentTypeId":1})")
KELTH_RECORD_CONTRACT(
    SurchargeSetting,
    R"({"id":"s","companyId":"c","branchId":"b","name":"Party","rate":2.5,"rateType":0,)"
    R"("auto":true,"index":1,"orderTypes":[{"surchargeSettingId":"s","orderTypeId":5}],)"
    R"("paymentTypes":[]})")
KELTH_RECORD_CONTRACT(
    PrinterSetting,
    R"({"branchID":"b","printerNumSlip":true,"reqGiftCardSignature":false,"autoSalesReceipt":true,)"
    R"("ccInSalesReceipt":true,"ccInCustomerSalesReceipt":false,"ccInMerchantSalesReceipt":true,)"
    R"("ccReceiptPrintAction":2})")
KELTH_RECORD_CONTRACT(ThirdPartyOrderSetting,
                      R"({"autoPrintSalesReceipts":false,"autoPrintReceipt":true})")
KELTH_RECORD_CONTRACT(KelthOnlineOrderSetting, R"({"autoPrintReceipt":true})")
KELTH_RECORD_CONTRACT(RewardSettingCredit,
                      R"({"id":"r","title":"Free drink","amount":5.0,"points":150})")
KELTH_RECORD_CONTRACT(RewardSetting,
                      R"({"rewardCredits":[{"id":"r","title":"t","amount":1.5,"points":10}]})")

DateTime at(int day, int hour, int minute) {
  // The month is fixed at March 2024, so the cases differ only in day and time.
  return DateTime::fromFields(2024, 3, day, hour, minute);
}

// Sets nothing but the two ends; the other fields keep their defaults.
TimeRange slot(DateTime start, DateTime end) {
  TimeRange r;
  r.start = start;
  r.end = end;
  return r;
}

// A slot whose start is later in the day than its end runs past midnight. It then takes times
// after the start or before the end, where an ordinary slot needs both to hold.
TEST(TimeRange, SlotMatchesTimesOfDayOnAnyDateAndWrapsPastMidnight) {
  // Slot dates lie in the past; only their times of day count.
  const TimeRange late = slot(DateTime::fromFields(2020, 1, 1, 22, 0), DateTime::fromFields(2020, 1, 2, 2, 0));
  // The ordinary case, with the start before the end on the same day.
  const TimeRange lunch = slot(DateTime::fromFields(2020, 1, 1, 11, 0), DateTime::fromFields(2020, 1, 1, 14, 0));
  struct Case {
    // Points at one of the two slots above, which outlive the loop.
    const TimeRange* range;
    DateTime order;
    bool inside;
  };
  // Both ends are outside: 22:00 and 2:00 do not match the late slot, nor do 11:00 and 14:00 match
  // lunch. 1:00 on the 9th matches because it is before 2:00, although the slot's own dates are
  // years earlier.
  for (const auto& c : {Case{&late, at(5, 23, 30), true}, Case{&late, at(9, 1, 0), true},
                        Case{&late, at(5, 3, 0), false}, Case{&late, at(5, 22, 0), false},
                        Case{&late, at(5, 2, 0), false}, Case{&late, at(5, 12, 0), false},
                        Case{&lunch, at(7, 12, 30), true}, Case{&lunch, at(7, 11, 0), false},
                        Case{&lunch, at(7, 14, 0), false}, Case{&lunch, at(7, 23, 0), false}}) {
    EXPECT_EQ(c.range->contains(c.order), c.inside) << c.order.toIso();
  }
  // Seconds of the order count: 22:00:30 is after a 22:00 start.
  EXPECT_TRUE(late.contains(DateTime::fromFields(2024, 3, 5, 22, 0, 30)));
  // An order sent in UTC is compared by its local time of day.
  EXPECT_TRUE(late.contains(at(5, 23, 30).toUtc()));
}

TEST(TimeRange, FilterPassesEveryOrderWithoutCompleteSlots) {
  const TimeRange late = slot(at(1, 22, 0), at(2, 2, 0));
  // A copy of the late slot without its end, which makes it incomplete.
  TimeRange open = late;
  open.end.reset();
  const std::vector<TimeRange> none;
  // With no slots there is nothing to filter by, so even 3:00 passes.
  EXPECT_TRUE(TimeRange::passes(none, at(5, 3, 0)));
  // One incomplete slot is enough to let 3:00 pass, although the late slot refuses it, as the next
  // check shows.
  EXPECT_TRUE(TimeRange::passes(std::vector{late, open}, at(5, 3, 0)));
  EXPECT_FALSE(TimeRange::passes(std::vector{late}, at(5, 3, 0)));
  // An order without a time cannot be placed in a complete slot, so it is refused.
  EXPECT_FALSE(TimeRange::passes(std::vector{late}, std::nullopt));
  const TimeRange lunch = slot(at(1, 11, 0), at(1, 14, 0));
  // The slots are alternatives: 12:00 is outside the late slot, but lunch takes it.
  EXPECT_TRUE(TimeRange::passes(std::vector{late, lunch}, at(5, 12, 0)));
}

TEST(PosDisplaySetting, MaxDisplayFormatLinesSkipsUnknownOrderTypes) {
  // Makes one format for each order type given. The other two values stay the same, so only the
  // types can change the result.
  auto withTypes = [](std::vector<int> types) {
    PosDisplaySetting s;
    for (int t : types) s.orderDetailDisplayFormats.push_back({1, 0, t});
    return s.getMaxDisplayFormatLines();
  };
  EXPECT_EQ(withTypes({}), 0);
  // The result is the highest number of formats that share one order type: type 1 occurs three
  // times, type 5 twice and type 2 once, which gives 3.
  EXPECT_EQ(withTypes({1, 1, 1, 2, 5, 5}), 3);
  EXPECT_EQ(withTypes({6, 6}), 2);
  // 0, 7 and -1 are not known types. Counting them would give 3 for the three zeros; only the
  // single 4 is left, so the result is 1.
  EXPECT_EQ(withTypes({0, 0, 0, 7, 7, -1, 4}), 1);
  // An empty object still gives a usable font size and not 0.
  EXPECT_EQ(fromJsonText<PosDisplaySetting>("{}").displayFontSize, 16.0);
}

TEST(TipsSetting, PresetListsKeepPositivesAscending) {
  TipsSetting t;
  // From 20, 15, 0 and 18 the zero is dropped and the rest is sorted, whichever field each value
  // came from.
  t.tip1Perc = 20;
  t.tip2Perc = 15;
  t.tip3Perc = 0;
  t.tip4Perc = 18;
  EXPECT_EQ(t.getPercentTipsList(), (std::vector<double>{15, 18, 20}));
  // Equal presets are both kept, so the list may hold duplicates.
  t.tip1Perc = 15;
  t.tip2Perc = 15;
  t.tip3Perc = -5;
  // NaN is not greater than zero, so it drops out together with the negative value. Left in, it
  // would break the consistent order that sorting relies on.
  t.tip4Perc = std::nan("");
  EXPECT_EQ(t.getPercentTipsList(), (std::vector<double>{15, 15}));
  // The amounts form a list of their own, filtered and sorted in the same way; the percentages set
  // above do not enter it.
  t.tip1Amt = 5;
  t.tip2Amt = 2;
  t.tip3Amt = 3;
  t.tip4Amt = 1;
  EXPECT_EQ(t.getAmountTipsList(), (std::vector<double>{1, 2, 3, 5}));
  // Without any presets the list is empty, so a caller must not count on a first element.
  EXPECT_TRUE(TipsSetting{}.getAmountTipsList().empty());
}

TEST(OrgRecords, DefaultsThatDifferFromNone) {
  // The member is called isDefault but its JSON key is "default", which C++ reserves as a keyword.
  // The text form uses the member's name, so the two outputs differ on purpose in the checks
  // below.
  const auto reason = fromJsonText<VoidReason>(R"({"name":"x"})");
  EXPECT_FALSE(reason.isDefault);
  EXPECT_EQ(toJson(reason)["default"], false);
  EXPECT_NE(toText(reason).find(", isDefault: false"), std::string::npos);
  const std::vector<VoidReason> reasons = fromJsonText<std::vector<VoidReason>>(
      R"([{"name":"a"},{"name":"b","default":true},{"name":"c","default":true}])");
  // The result has to be tested before it is dereferenced in the next line, hence the ASSERT.
  ASSERT_TRUE(VoidReason::preselected(reasons));
  // Both "b" and "c" are marked as default, and the first in list order wins.
  EXPECT_EQ(VoidReason::preselected(reasons)->name, "b");

  // The time is the only field given. The id then reads as an empty text, while orderID stays
  // without a value.
  const auto n = fromJsonText<PosNotificationPtr>(R"({"time":"2024-01-02T03:04:05Z"})");
  EXPECT_EQ(n->id, "");
  EXPECT_FALSE(n->isRead);
  EXPECT_FALSE(n->orderID);
  // Times are written with milliseconds even when the text that was read had none.
  EXPECT_EQ(toJson(n)["time"], "2024-01-02T03:04:05.000Z");
  // The time is required, and null does not count as one.
  EXPECT_THROW(fromJsonText<PosNotificationPtr>(R"({"time":null})"), RecordReadError);

  // This time has microseconds and no zone mark. Written out and read again, it must still give an
  // equal branch.
  const auto branch = fromJsonText<Branch>(R"({"autoCloseOutTime":"2024-05-06T07:08:09.123456"})");
  EXPECT_TRUE(branch.adImages.empty());
  EXPECT_EQ(fromJsonText<Branch>(toJsonText(branch)), branch);
  // A number is not taken as a time, even though the field may be left out altogether.
  EXPECT_THROW(fromJsonText<Branch>(R"({"autoCloseOutTime":5})"), RecordReadError);

  EXPECT_EQ(fromJsonText<RewardSetting>("{}"), RewardSetting{});
  EXPECT_EQ(fromJsonText<RewardSettingCredit>(R"({"points":150})").points, 150);
  // The list expects objects, so one bare number in it makes the whole setting unreadable.
  EXPECT_THROW(fromJsonText<DiscountSetting>(R"({"paymentTypes":[3]})"), RecordReadError);
  // A missing flag counts as off. In the next line autoPrintReceipt alone switches printing on,
  // without autoPrintSalesReceipts being given.
  EXPECT_FALSE(fromJsonText<ThirdPartyOrderSetting>("{}").autoPrints());
  EXPECT_TRUE(fromJsonText<ThirdPartyOrderSetting>(R"({"autoPrintReceipt":true})").autoPrints());
}

}  // namespace
}  // namespace kelth
