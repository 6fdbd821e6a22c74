// The card-order payment page in the real window against the stand-ins:
// digits and the "00" key, a comp through the text-input dialog, a third
// party account through the selection dialog, the coupon entry, the tip
// dialog closed by a tap beside it, and quick cash paying the card order,
// which ends on the payment-complete dialog and "/main"; the gift card's
// number popup, a typed tip and a card sale without a terminal.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "standin/cloud_standin.h"
#include "records/settings/pos_terminal_setting.h"
#include "records/stored_records.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "ui/pos/shell/pos_route_args.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class CardPaymentWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    bed.shell().deps.backOfficeHost = cloud.baseUrl().toStdString();
    testing::allowTenders(bed.shell(), {1, 3, 5, 6, 7, 8, 9, 11});
    // "Add Tips" asks the tip-adjust right: every role holds it here.
    Json& data = bed.shell().bed.server.store().table("data");
    for (Json& type : data["staffTypes"]) type["tipAdjust"] = true;
    for (Json& staff : data["staffs"])
      for (Json& entry : staff["permissionsList"]) entry["staffType"]["tipAdjust"] = true;
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    bed.shell().bed.storage->setCompanyId("c-1001");
  }
  WindowContext& context() { return *bed.shell().context; }
  CardOrderService& cards() { return context().cardOrderServices()->cardOrders; }
  std::vector<standin::RecordedRequest> sent(const std::string& path) {
    return bed.shell().bed.server.requestsTo("POST", path);
  }
  QString tendered() { return bed.textsOf("cardTenderedAmount"); }
  // The tender button whose caption is `caption`.
  bool tapTender(const QString& caption) {
    for (int i = 0; i < 16; ++i)
      if (QQuickItem* b = bed.find("cardTender_" + QString::number(i)); b && WindowTestBed::texts(b).contains(caption))
        return bed.tap(b);
    return false;
  }
  void tapBeside() {
    bed.tapAt(QPointF(10, bed.window().height() - 10));
    bed.settle();
  }

  standin::CloudStandin cloud;
  WindowTestBed bed;
};

TEST_F(CardPaymentWindow, TendersThroughTheirDialogsAndQuickCashEndsOnMain) {
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "6000111122223333"}, {"balance", 0}});
  auto order = testing::giftCardOrder(cards(), {{"6000111122223333", 40}});
  ASSERT_NE(order, nullptr);
  bed.shell().nav().push("/card-order-payment", QVariant::fromValue(CardOrderArg{order}));
  ASSERT_TRUE(bed.waitForPage("CardPaymentPage"));
  ASSERT_TRUE(bed.waitFor("cardAmountEntry"));
  EXPECT_TRUE(tendered().contains("$40.00"));
  const QStringList shown = WindowTestBed::texts(bed.find("CardPaymentPage"));
  // The gift card by its last four only.
  for (const QString& text : {QString("****3333"), QString("Add Tips"), QString("Comp"), QString("Pay Cash")})
    EXPECT_TRUE(shown.contains(text)) << text.toStdString();
  EXPECT_FALSE(shown.contains("Voucher"));
  bed.shoot("Window_CardPaymentPage");

  // 5, then "00": $5.00; a comp with an empty reason.
  ASSERT_TRUE(bed.tap("keypadKey_5"));
  EXPECT_TRUE(tendered().contains("$0.05"));
  ASSERT_TRUE(bed.tap("keypadKey_00"));
  EXPECT_TRUE(tendered().contains("$5.00"));
  ASSERT_TRUE(bed.tap("cardTender_4"));
  ASSERT_TRUE(bed.waitFor("textInputDialog"));
  bed.shoot("Window_CardPaymentHouseComp");
  ASSERT_TRUE(bed.tap("textInputConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/api/cardorder/payment/house-comp").empty(); }));
  EXPECT_EQ(sent("/api/cardorder/payment/house-comp")[0].queryValue("paid_amount"), "5.0");
  ASSERT_TRUE(bed.waitFor([&] { return tendered().contains("$35.00"); }));

  // $10.00 to the first account.
  for (const char* key : {"keypadKey_1", "keypadKey_0", "keypadKey_00"}) ASSERT_TRUE(bed.tap(key));
  EXPECT_TRUE(tendered().contains("$10.00"));
  ASSERT_TRUE(bed.tap("cardTender_5"));
  ASSERT_TRUE(bed.waitFor("selectionDialog"));
  ASSERT_TRUE(bed.tap("selectionOption_0"));
  ASSERT_TRUE(bed.tap("selectionOk"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/api/cardorder/payment/third-party-account").empty(); }));
  EXPECT_EQ(sent("/api/cardorder/payment/third-party-account")[0].queryValue("account_name"), "Uber Eats");
  ASSERT_TRUE(bed.waitFor([&] { return tendered().contains("$25.00"); }));

  // The coupon entry in the amount entry's place, and back once it paid.
  ASSERT_TRUE(bed.tap("cardTender_3"));
  ASSERT_TRUE(bed.waitFor("cardCouponEntry"));
  EXPECT_EQ(bed.find("cardAmountEntry"), nullptr);
  ASSERT_TRUE(bed.tap("cardCouponSuggestion_5"));
  EXPECT_TRUE(bed.textsOf("cardCouponValue").contains("5%"));
  bed.shoot("Window_CardPaymentCoupon");
  ASSERT_TRUE(bed.tap("cardCouponEnter"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/api/cardorder/payment/coupon").empty(); }));
  EXPECT_EQ(sent("/api/cardorder/payment/coupon")[0].query, "coupon_type=percent&value=0.05");
  ASSERT_TRUE(bed.waitFor("cardAmountEntry"));

  // The tip dialog closes without an answer on a tap beside it.
  ASSERT_TRUE(bed.tap("cardAddTips"));
  ASSERT_TRUE(bed.waitFor("tipAdjustDialog"));
  bed.shoot("Window_CardPaymentTips");
  tapBeside();
  ASSERT_TRUE(bed.waitGone("tipAdjustDialog"));
  EXPECT_TRUE(sent("/api/cardorder/tips").empty());

  // Quick cash pays the rest: the completion's dialog, then "/main".
  ASSERT_TRUE(bed.tap("cardQuickCash_0"));
  ASSERT_TRUE(bed.waitFor("paymentCompleteDialog", 10000));
  EXPECT_EQ(sent("/api/cardorder/payment/cash").size(), 1u);
  ASSERT_TRUE(bed.tap("paymentCompletePrint"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/main"; }));
  // "/main" in place of the card-order pages, not over them.
  EXPECT_EQ(bed.shell().nav().names(), (std::vector<std::string>{"/main"}));
  // The print releases the card order.
  ASSERT_TRUE(bed.waitFor([&] { return sent("/api/cardorder/unlock").size() == 1; }));
  bed.settle(200);
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "6000111122223333")->value("balance", 0.0), 40);
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

// The gift card's number popup and a tip typed in the tip dialog, both
// answered by taps, then a card sale without a card terminal.
TEST_F(CardPaymentWindow, AGiftCardNumberATypedTipAndACardSaleByTaps) {
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "6000111122223333"}, {"balance", 0}});
  auto order = testing::giftCardOrder(cards(), {{"6000111122223333", 40}});
  ASSERT_NE(order, nullptr);
  bed.shell().nav().push("/card-order-payment", QVariant::fromValue(CardOrderArg{order}));
  ASSERT_TRUE(bed.waitForPage("CardPaymentPage"));
  ASSERT_TRUE(bed.waitFor("cardAmountEntry"));
  // The card's number shows its last four only.
  ASSERT_TRUE(bed.waitFor("cardOrderLineText"));
  EXPECT_TRUE(bed.textsOf("cardOrderLineText").contains("****3333")) << bed.textsOf("cardOrderLineText").toStdString();
  EXPECT_FALSE(bed.textsOf("CardPaymentPage").contains("60001111")) << bed.textsOf("CardPaymentPage").toStdString();

  ASSERT_TRUE(bed.tap("cardAddTips"));
  ASSERT_TRUE(bed.waitFor("tipAdjustDialog"));
  ASSERT_TRUE(bed.tap("keypadKey_1"));
  ASSERT_TRUE(bed.tap("keypadKey_0"));
  ASSERT_TRUE(bed.tap("tipConfirm"));
  ASSERT_TRUE(bed.waitGone("tipAdjustDialog"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/api/cardorder/tips").empty(); }));
  const double tip = std::stod(sent("/api/cardorder/tips")[0].queryValue("tips").value_or("0"));
  EXPECT_GT(tip, 0);
  // The tendered amount follows the new balance.
  ASSERT_TRUE(bed.waitFor([&] { return tendered().contains(QString("$%1").arg(40 + tip, 0, 'f', 2)); }))
      << tendered().toStdString();

  for (const char* key : {"keypadKey_5", "keypadKey_00"}) ASSERT_TRUE(bed.tap(key));
  EXPECT_TRUE(tendered().contains("$5.00"));
  ASSERT_TRUE(tapTender("Gift Card"));
  ASSERT_TRUE(bed.waitFor("NumberInputPopup"));
  for (const char* k : {"6", "0", "0", "1"}) ASSERT_TRUE(bed.tap(QString("numberKey_") + k));
  ASSERT_TRUE(bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/v2/cardorder/payment/gift-card").empty(); }));
  const Json body = sent("/v2/cardorder/payment/gift-card")[0].json();
  EXPECT_EQ(body["giftCardNumber"], "6001");
  EXPECT_DOUBLE_EQ(body["paidAmount"].get<double>(), 5.0);

  // A card sale without a card terminal ("none"): recorded under the page's reference.
  PosTerminalSetting terminal;
  terminal.paymentSetting.terminalType = "none";
  StoredRecords(*bed.shell().bed.storage).setPosTerminalSetting(terminal);
  ASSERT_TRUE(bed.waitFor([&] { return tendered().contains(QString("$%1").arg(35 + tip, 0, 'f', 2)); }));
  for (const char* key : {"keypadKey_5", "keypadKey_00"}) ASSERT_TRUE(bed.tap(key));
  ASSERT_TRUE(tapTender("Credit Card"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("/api/cardorder/payment/credit-card").empty(); }));
  const Json card = sent("/api/cardorder/payment/credit-card")[0].json();
  EXPECT_FALSE(card.value("POSReferenceNumber", "").empty());
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
