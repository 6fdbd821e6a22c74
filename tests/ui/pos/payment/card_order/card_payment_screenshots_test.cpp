// Screenshots of the card-order payment page for review, with the sample
// store's tender row: the amount entry on a card order with tips and a
// payment, and the coupon entry, at the design size and 1024x768 in English,
// Chinese and Spanish.

#include <gtest/gtest.h>

#include <QQmlEngine>

#include "app/card_order_wiring.h"
#include "app/window_context.h"
#include "records/catalog/data.h"
#include "services/store/store_data.h"
#include "standin/sample_store_data.h"
#include "tests/ui/pos/payment/card_order/card_order_support.h"
#include "ui/controls/i18n.h"
#include "ui/pos/payment/card_order/card_payment_page.h"
#include "tests/ui/support/screenshot_support.h"

namespace kelth {
namespace {

// Renders the payment page from two controllers on the same sample order, one left on the amount
// entry and one put into the coupon entry. The order is filled by hand, with no service or server
// behind it, so its sums have to agree by themselves. The test loads the sample store data,
// collects QML warnings, and shoots both controllers at two sizes in three languages, twelve
// pictures in all. It fails if any warning was collected along the way.
CardOrder openGiftCardOrder() {
  CardOrder o;
  o.id = "co-21";
  o.cardOrderType = "gift card";
  o.orderStatus = "open";
  for (auto [number, total] : {std::pair{"6000 1111 2222 3333", 50.0}, std::pair{"6000 4444 5555 6666", 25.0}}) {
    auto line = std::make_shared<CardOrderDetail>();
    line->quantity = 1;
    line->displayedCardNumber = number;
    line->totalAmount = total;
    o.detailsList.push_back(line);
  }
  // The lines make 50 + 25 = 75, the tip of 5 brings it to 80, and the 20 paid in cash leaves 60.
  // Change one and the others must follow, or the picture shows sums that don't add up.
  o.subtotalAmount = 75;
  o.tipsAmount = 5;
  o.totalAmount = 80;
  o.paidAmount = 20;
  o.balanceAmount = 60;
  o.paymentList = {testing::tenderOf("cash", 20)};
  return o;
}

TEST(CardPaymentScreens, AmountAndCouponEntry) {
  testing::ScreenshotBench bench;
  // The tender row comes from this store data, so it is set before the controllers are made.
  bench.context().storeData()->setCachedData(fromJson<DataPtr>(standin::sampleStoreData()));
  QStringList warnings;
  QObject::connect(&bench.engine(), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  CardPaymentPageDeps deps = cardPaymentPageDeps(bench.context());
  deps.completion = {};
  CardPaymentPageController amount(deps, openGiftCardOrder());
  CardPaymentPageController coupon(deps, openGiftCardOrder());
  coupon.setPaymentState("coupon");
  // Two digits make the coupon picture show an entry of 15 percent.
  coupon.coupon()->key("1");
  coupon.coupon()->key("5");
  // An empty tender row would still render, so it is checked here and not left to the eye.
  EXPECT_FALSE(amount.tenderButtons().isEmpty());
  const QUrl qml("qrc:/Kelth/Pos/payment/card_order/CardPaymentPage.qml");
  for (const char* language : {"en_US", "zh-Hans", "es-MX"}) {
    // The language is loaded before the shots, so the page is rendered with its texts.
    ASSERT_TRUE(bench.context().i18n().load(language));
    for (QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      const QString suffix = QString("_%1_%2").arg(language, testing::sizeName(size));
      bench.keep(bench.shoot(qml, size, testing::withController(&amount)), "CardPaymentPage_amount" + suffix);
      bench.keep(bench.shoot(qml, size, testing::withController(&coupon)), "CardPaymentPage_coupon" + suffix);
    }
  }
  bench.context().i18n().load("en_US");
  // Carries out the pending deferred deletions now, so that a warning raised while items go away
  // is still collected before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

}  // namespace
}  // namespace kelth
