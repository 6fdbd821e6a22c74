// The card-order hub and the gift-card page in the real window against the
// stand-ins: the hub's button, the card-number popup typed on its keypad,
// the amount keypad, the card history dialog, removal and pay; then the
// order history: a row's preview, a cash tip through the tip dialog and a
// void with its reason, by taps on the window's dialog layer.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "app/window_context.h"
#include "payments/card_order/card_order_services.h"
#include "standin/cloud_standin.h"
#include "standin/sample_card_orders.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/pos/shell/pos_navigator.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth {
namespace {

using testing::WindowTestBed;

class GiftCardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    // The sample manager may sell gift cards.
    Json& data = bed.shell().bed.server.store().table("data");
    data["staffTypes"][0]["giftCardSell"] = true;
    for (Json& staff : data["staffs"])
      for (Json& p : staff["permissionsList"])
        if (p["staffTypeID"] == 1) p["staffType"]["giftCardSell"] = true;
    bed.shell().deps.backOfficeHost = cloud.baseUrl().toStdString();
    ASSERT_TRUE(bed.open());
    bed.shell().signIn("1111");
    bed.shell().bed.storage->setCompanyId("c-1001");
  }
  WindowContext& context() { return *bed.shell().context; }
  std::vector<standin::RecordedRequest> sent(const std::string& method, const std::string& path) {
    return bed.shell().bed.server.requestsTo(method, path);
  }
  bool typeNumber(const QString& digits) {
    for (QChar c : digits)
      if (!bed.tap("numberKey_" + QString(c))) return false;
    return bed.tap("numberPopupConfirm");
  }
  bool typeAmount(const QString& digits) {
    for (QChar c : digits)
      if (!bed.tap("keypadKey_" + QString(c))) return false;
    return bed.tap("amountConfirm");
  }
  std::string tr(const char* key) { return context().translations()->tr(key); }

  standin::CloudStandin cloud;
  WindowTestBed bed;
};

TEST_F(GiftCardWindow, TheHubLeadsToTheSaleOfAKnownAndANewCardAndOnToPayment) {
  bed.shell().nav().push("/card-order-hub");
  ASSERT_TRUE(bed.waitForPage("CardOrderPageHub"));
  // The sample manager holds all four card-order rights.
  EXPECT_EQ(bed.findAll("cardOrderHub_").size(), 4);
  bed.shoot("Window_CardOrderHub");
  ASSERT_TRUE(bed.tap("cardOrderHub_/card-order-gift-card"));
  ASSERT_TRUE(bed.waitForPage("CardOrderPageGiftCard"));

  // The popup opens by itself, with the history button on a fresh page.
  ASSERT_TRUE(bed.waitFor("GiftCardNumberPopup"));
  EXPECT_NE(bed.find("giftCardNumberHistory"), nullptr);
  bed.shoot("Window_GiftCardNumberPopup");
  ASSERT_TRUE(typeNumber("6000222233334444"));
  ASSERT_TRUE(bed.waitFor("amountKeypadDialog"));
  ASSERT_TRUE(typeAmount("2500"));
  ASSERT_TRUE(bed.waitFor("giftCardLine_0"));
  ASSERT_TRUE(bed.waitGone("amountKeypadDialog"));

  // The local server marks every line new; the known card's line is what it
  // would be for a card the cloud holds.
  for (Json& o : bed.shell().bed.server.store().table("cardOrders"))
    for (Json& d : o["detailsList"])
      if (d["cardNumber"] == "6000222233334444") {
        d["isNewCard"] = false;
        d["cardBalance"] = 25.0;
      }
  // A second, new card from the add button: no history button now.
  ASSERT_TRUE(bed.tap("giftCardAddCard"));
  ASSERT_TRUE(bed.waitFor("GiftCardNumberPopup"));
  EXPECT_EQ(bed.find("giftCardNumberHistory"), nullptr);
  ASSERT_TRUE(typeNumber("7000123"));
  ASSERT_TRUE(bed.waitFor("amountKeypadDialog"));
  ASSERT_TRUE(typeAmount("4000"));
  ASSERT_TRUE(bed.waitFor("giftCardLine_1"));
  EXPECT_TRUE(bed.textsOf("giftCardTotal").contains("$65.00")) << bed.textsOf("giftCardTotal").toStdString();
  bed.shoot("Window_GiftCardTab");

  // The known card's history, closed by its icon.
  QQuickItem* line = bed.find("giftCardLine_0");
  ASSERT_NE(line, nullptr);
  QQuickItem* history = nullptr;
  for (QQuickItem* item : bed.findAll("giftCardHistory"))
    if (item->parentItem() && item->parentItem()->parentItem() == line) history = item;
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(bed.tap(history));
  ASSERT_TRUE(bed.waitFor("GiftCardHistoryDialog"));
  EXPECT_TRUE(WindowTestBed::texts(bed.find("GiftCardHistoryDialog")).contains("Harbor Lantern Downtown"));
  bed.shoot("Window_GiftCardHistoryDialog");
  ASSERT_TRUE(bed.tap("giftCardHistoryClose"));
  ASSERT_TRUE(bed.waitGone("GiftCardHistoryDialog"));

  // Removing the new card asks nothing; pay opens the payment page.
  QQuickItem* second = bed.find("giftCardLine_1");
  QQuickItem* remove = nullptr;
  for (QQuickItem* item : bed.findAll("giftCardRemove"))
    if (item->parentItem() && item->parentItem()->parentItem() == second) remove = item;
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(bed.tap(remove));
  ASSERT_TRUE(bed.waitGone("giftCardLine_1"));
  ASSERT_TRUE(bed.tap("giftCardPay"));
  ASSERT_TRUE(bed.waitForPage("CardPaymentPage"))
      << bed.route().toStdString() << " " << bed.topPage().toStdString() << " " << bed.warnings().join("\n").toStdString();
  EXPECT_EQ(bed.route(), "/card-order-payment");
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

TEST_F(GiftCardWindow, TheHistoryButtonOfThePopupOpensTheOrdersAndARowIsVoidedFromItsPreview) {
  auto& cards = context().cardOrderServices()->cardOrders;
  auto order = testing::payInCash(cards, testing::giftCardOrder(cards, {{"7000999", 30}}));
  ASSERT_NE(order, nullptr);
  testing::waitFor(cards.unlockOrder());
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000999"}, {"balance", 30}});
  // The page's day is the shell's: the order made now is placed on it.
  for (Json& o : bed.shell().bed.server.store().table("cardOrders"))
    o["created"] = DateTime::fromQDateTime(bed.shell().now.addSecs(-3600)).toIso();

  bed.shell().nav().push("/card-order-gift-card");
  ASSERT_TRUE(bed.waitFor("GiftCardNumberPopup"));
  ASSERT_TRUE(bed.tap("giftCardNumberHistory"));
  ASSERT_TRUE(bed.waitFor("CardOrderPageGiftCardHistory"));
  ASSERT_TRUE(bed.waitGone("GiftCardNumberPopup"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("DataTableRow_").isEmpty(); }));
  bed.shoot("Window_GiftCardHistoryTab");

  // The preview's tip adjust: a cash tip typed on the tip dialog.
  ASSERT_TRUE(bed.tap(bed.findAll("DataTableRow_").first()));
  ASSERT_TRUE(bed.waitFor("cardOrderPreviewDialog"));
  ASSERT_TRUE(bed.tap("cardOrderPreviewAction_tipAdjust"));
  ASSERT_TRUE(bed.waitFor("tipAdjustDialog"));
  for (const char* key : {"3", "0", "0"}) ASSERT_TRUE(bed.tap(QString("keypadKey_") + key));
  const std::size_t loads = sent("GET", "/api/cardorder/gift-card/orders").size();
  ASSERT_TRUE(bed.tap("tipConfirm"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("POST", "/api/cardorder/adjust/cash-tips").empty(); }));
  ASSERT_TRUE(bed.waitFor("statusAlert"));
  ASSERT_TRUE(bed.tap("alertOk"));
  ASSERT_TRUE(bed.waitGone("statusAlert"));

  // The void: the member signed in holds the rights; the reason dialog.
  ASSERT_TRUE(bed.waitFor([&] { return sent("GET", "/api/cardorder/gift-card/orders").size() > loads; }));
  bed.settle(200);
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("DataTableRow_").isEmpty(); }));
  ASSERT_TRUE(bed.tap(bed.findAll("DataTableRow_").first()));
  ASSERT_TRUE(bed.waitFor("cardOrderPreviewDialog"));
  ASSERT_TRUE(bed.tap("cardOrderPreviewAction_void"));
  ASSERT_TRUE(bed.waitFor("DeleteReasonView"));
  ASSERT_TRUE(bed.tap("reasonOk"));
  ASSERT_TRUE(bed.waitFor([&] { return !sent("POST", "/api/cardorder/void").empty(); }))
      << bed.warnings().join("\n").toStdString() << " | " << bed.textsOf("alertHost").toStdString();
  EXPECT_EQ(sent("POST", "/api/cardorder/void")[0].queryValue("void_by"), "Mia");
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("CardOrderPageGiftCardHistory").contains(
                                           QString::fromStdString(tr("void"))); }));
  EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
