/*
 * Checks the records behind the secondary screen's main, payment and receipt data. All three hold
 * an order through a shared pointer, yet must compare and hash by the order's content. The payment
 * and receipt tests start from small maps of keys and then add, remove or null single entries to
 * tell required keys from optional ones. Wrong types inside a list or in place of the order must
 * fail the whole read with RecordReadError.
 */
#include <gtest/gtest.h>

#include "records/wire/secondary_screen_data.h"
#include "records/wire/secondary_screen_payment_data.h"
#include "records/wire/secondary_screen_receipt_data.h"
#include "support/record_contract.h"

namespace kelth {
namespace {

KELTH_RECORD_CONTRACT(SecondaryScreenData,
                      R"({"currentRouterName":"order","hasSecondaryScreen":true,"adImageUrls":["a.png","b.png"],)"
                      R"("order":null,"themeColor":"#ff6600","requestCancelPayment":true})")
KELTH_RECORD_CONTRACT(PaymentDataTipSelection, R"({"percentage":15.0,"amount":3.0,"index":1})")
KELTH_RECORD_CONTRACT(SecondaryScreenPaymentData,
                      R"({"order":null,"ccSurcharge":0.75,"themeColor":"#ff6600",)"
                      R"("tipsSetting":[{"percentage":15.0,"amount":3.0,"index":0}],"terminalName":"Till 1",)"
                      R"("posId":"till-7","serverIp":"127.0.0.1","versionNumber":"9.8.7","companyId":"c1",)"
                      R"("branchId":"b1","terminalType":"pax","terminalIp":"127.0.0.2",)"
                      R"("hardwareSerialNumber":"SN1","requiredSignature":true,"requireCCSurcharge":false,)"
                      R"("staffId":12})")
KELTH_RECORD_CONTRACT(SecondaryScreenReceiptData,
                      R"({"order":null,"themeColor":"#ff6600","terminalName":"Till 1","posId":"till-7",)"
                      R"("serverIp":"127.0.0.1","versionNumber":"9.8.7","companyId":"c1","branchId":"b1",)"
                      R"("branchName":"Main","salesPrinterId":"pr1"})")

Json paymentMap() {
  // Leaves out order, tipsSetting, ccSurcharge, themeColor, versionNumber and
  // hardwareSerialNumber, which the payment record can be read without. staffId is written as 12.0
  // so that reading a whole number in decimal form is covered too.
  return Json::parse(R"({"terminalName":"Till 1","posId":"till-7","serverIp":"127.0.0.1","companyId":"c1",)"
                     R"("branchId":"b1","terminalType":"pax","terminalIp":"127.0.0.2","requiredSignature":true,)"
                     R"("requireCCSurcharge":false,"staffId":12.0})");
}

// Leaves out order, themeColor and versionNumber, which the receipt record can be read without.
Json receiptMap() {
  return Json::parse(R"({"terminalName":"Till 1","posId":"till-7","serverIp":"127.0.0.1","companyId":"c1",)"
                     R"("branchId":"b1","branchName":"Main","salesPrinterId":"pr1"})");
}

// A value record holding an order compares by value: two reads of one text
// are equal and hash alike; a changed order is not equal.
TEST(SecondaryScreenData, TwoReadsOfOneTextAreEqual) {
  const char* text = R"({"currentRouterName":"order","order":{"id":"o1","orderNumber":"105"}})";
  const auto a = fromJsonText<SecondaryScreenData>(text);
  const auto b = fromJsonText<SecondaryScreenData>(text);
  // The two reads must own separate orders. If they shared one, the equality below would hold by
  // pointer alone and prove nothing about the content.
  ASSERT_NE(a.order, b.order);
  EXPECT_EQ(a, b);
  EXPECT_EQ(recordHash(a), recordHash(b));
  // The record is const, but the order it points to is not, so the number can be changed in place.
  // It changes b alone, as the pointers differ.
  b.order->orderNumber = "106";
  EXPECT_NE(a, b);
  // One side has an order and the other has none, so the comparison must cope with an empty
  // pointer.
  EXPECT_NE(a, SecondaryScreenData{});
}

// The payment and receipt pages' records hold the order as a value too.
template <class R>
void twoReadsAreEqual(Json map) {
  // The map is passed by value, so the added order stays local to this call.
  map["order"] = Json::parse(R"({"id":"o1","orderNumber":"105"})");
  const auto a = fromJson<R>(map);
  const auto b = fromJson<R>(map);
  ASSERT_NE(a.order, b.order);
  EXPECT_EQ(a, b);
  EXPECT_EQ(recordHash(a), recordHash(b));
  b.order->orderNumber = "106";
  EXPECT_NE(a, b);
}

TEST(SecondaryScreenData, PaymentAndReceiptDataCompareTheirOrderByValue) {
  {
    // Both records run through the same template lines, so the trace tells which of them failed.
    SCOPED_TRACE("payment");
    twoReadsAreEqual<SecondaryScreenPaymentData>(paymentMap());
  }
  {
    SCOPED_TRACE("receipt");
    twoReadsAreEqual<SecondaryScreenReceiptData>(receiptMap());
  }
}

TEST(SecondaryScreenData, AbsentListAndFlagsReadEmptyAndFalse) {
  // Absent values take their defaults and are written back as [] and false, never as null.
  const auto d = fromJsonText<SecondaryScreenData>(R"({"themeColor":"#000"})");
  EXPECT_TRUE(d.adImageUrls.empty());
  EXPECT_FALSE(d.hasSecondaryScreen);
  EXPECT_FALSE(d.requestCancelPayment);
  const Json out = toJson(d);
  EXPECT_EQ(out["adImageUrls"], Json::array());
  EXPECT_EQ(out["hasSecondaryScreen"], false);
  EXPECT_EQ(out["requestCancelPayment"], false);
  // One element that is not a text fails the whole read; it is neither skipped nor converted.
  EXPECT_THROW(fromJsonText<SecondaryScreenData>(R"({"adImageUrls":["a",1]})"), RecordReadError);
}

TEST(SecondaryScreenData, OrderReadsWithItsOwnReader) {
  const auto d = fromJsonText<SecondaryScreenData>(R"({"order":{"id":"o1","orderNumber":"105"}})");
  ASSERT_TRUE(d.order);
  EXPECT_EQ(d.order->id, "o1");
  EXPECT_EQ(toJson(d)["order"]["orderNumber"], "105");
  // The order must be an object; a bare id in its place is refused, not taken as a reference.
  EXPECT_THROW(fromJsonText<SecondaryScreenData>(R"({"order":"o1"})"), RecordReadError);
}

TEST(SecondaryScreenData, CopyThatClearsTheCancelRequestKeepsTheRest) {
  auto order = fromJsonText<std::shared_ptr<Order>>(R"({"id":"o1"})");
  SecondaryScreenData d;
  d.currentRouterName = "creditCard";
  d.hasSecondaryScreen = true;
  d.adImageUrls = {"a.png"};
  d.order = order;
  d.themeColor = "#123456";
  d.requestCancelPayment = true;
  // A field left unset in Changes keeps its old value, so setting the flag to false must differ
  // from not setting it at all.
  SecondaryScreenData::Changes changes;
  changes.requestCancelPayment = false;
  const auto copy = d.copyWith(changes);
  EXPECT_FALSE(copy.requestCancelPayment);
  // This compares pointers: the copy shares the order with the original and does not clone it, so
  // a later change to the order shows in both.
  EXPECT_EQ(copy.order, order);
  EXPECT_EQ(copy.themeColor, "#123456");
  EXPECT_EQ(copy.adImageUrls, std::vector<std::string>{"a.png"});
  EXPECT_EQ(copy.currentRouterName, "creditCard");
  EXPECT_TRUE(copy.hasSecondaryScreen);
  SecondaryScreenData::Changes clearTheme;
  // An optional field needs three cases: keep, replace and clear. changeToNone stands for the
  // last, since an unset change would keep "#123456".
  clearTheme.themeColor = changeToNone<std::string>();
  EXPECT_FALSE(d.copyWith(clearTheme).themeColor);
}

TEST(SecondaryScreenPaymentData, RequiredKeysAndWholeStaffId) {
  const auto p = fromJson<SecondaryScreenPaymentData>(paymentMap());
  EXPECT_TRUE(p.tipsSetting.empty());
  EXPECT_EQ(p.staffId, 12);
  // The 12.0 from the map is stored as an integer and written back as 12.
  EXPECT_TRUE(toJson(p)["staffId"].is_number_integer());
  // Each pass starts from a fresh map and removes one key, so every failure belongs to that key
  // alone.
  for (const char* key : {"staffId", "posId", "requiredSignature", "terminalIp"}) {
    SCOPED_TRACE(key);
    Json without = paymentMap();
    without.erase(key);
    EXPECT_THROW(fromJson<SecondaryScreenPaymentData>(without), RecordReadError);
  }
  // tipsSetting may be missing, which gives an empty list, but a list with a bare number among its
  // elements fails the read.
  Json badTip = paymentMap();
  badTip["tipsSetting"] = Json::array({Json::object(), 5});
  EXPECT_THROW(fromJson<SecondaryScreenPaymentData>(badTip), RecordReadError);
}

TEST(SecondaryScreenReceiptData, NullRequiredFailsNullOptionalReads) {
  Json m = receiptMap();
  m["versionNumber"] = nullptr;
  EXPECT_FALSE(fromJson<SecondaryScreenReceiptData>(m).versionNumber);
  // versionNumber is still null here and was accepted just above, so the failure can come only
  // from salesPrinterId.
  m["salesPrinterId"] = nullptr;
  EXPECT_THROW(fromJson<SecondaryScreenReceiptData>(m), RecordReadError);
}

}  // namespace
}  // namespace kelth
