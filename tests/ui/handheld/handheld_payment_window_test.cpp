// The handheld payment page in the real window: Main.qml in the stored mode
// "handpos" against the stand-in, with order 1024 split in three. The page
// opens by its route over the main menu; the overview opens by a tap and a
// tapped card makes its invoice current; a swipe turns to the next invoice;
// the discount, surcharge, tax-exempt and promotion-code dialogs open on the
// window's layer and are dismissed; print prints; back leads to the table
// map and unlocks. Screenshots of the page and the overview at the design
// size and 1024x768, in English and Spanish.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/window_context.h"
#include "payments/notifier/payment_notifier.h"
#include "records/order/order.h"
#include "services/order/order_list_services.h"
#include "services/order/order_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/handheld/handheld_shell.h"
#include "tests/ui/pos/split_check/split_check_support.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::handheld_payment_window_tests {
namespace {

using testing::WindowTestBed;

struct HandheldPaymentWindow : ::testing::Test {
  void SetUp() override {
    Json& data = server().store().table("data");
    data["virtualReceipts"] = Json::array({{{"id", "vr-sales"}, {"salesReceiptID", "sr-1"}}});
    data["printers"][0]["virtualReceiptID"] = "vr-sales";
    ASSERT_TRUE(bed.open());
    ASSERT_TRUE(bed.waitForPage("PasscodeWidget"));
    for (const char* c = "1111"; *c; ++c) ASSERT_TRUE(tapKey(QString(QChar(*c))));
    for (QQuickItem* enter : bed.findAll("passcodeEnter")) {
      ASSERT_TRUE(bed.tap(enter));
      break;
    }
    ASSERT_TRUE(bed.waitForPage("MainPage"));
    // Order 1024, its lines with a modifier and a discount, split in three.
    Json line = testing::splitLine("l-a", 1003, 16.5);
    line["modifierList"] = Json::array({{{"modifierItemID", 2}, {"totalAmount", 1.5}, {"quantity", 2}}});
    line["discountList"] = Json::array({{{"name", "Happy hour"}, {"maxDiscount", 2.0}, {"amount", 2.0}}});
    Json order = testing::splitOrder(
        Json::array({testing::splitSeat(0, Json::array({line, testing::splitLine("l-c", 1005, 2.5)})),
                     testing::splitSeat(1, Json::array({testing::splitLine("l-d", 1002, 9.0)}))}),
        [](Json& o) {
          o["id"] = "order-1024";
          o["orderNumber"] = "1024";
          o["tableName"] = "A3";
          o["serverName"] = "Ava";
        });
    server().store().table("orders")["order-1024"] = order;
    ASSERT_TRUE(testing::waitFor(context().orderServiceProvider()->getOrderById("order-1024")));
    ASSERT_TRUE(testing::waitFor(context().splitOrderService().evenlySplit(3)));
  }
  standin::LocalServer& server() { return bed.shell().bed.server; }
  WindowContext& context() { return *bed.shell().context; }
  Navigator& nav() { return bed.handheld()->navigator(); }
  PaymentNotifier& notifier() { return *context().paymentNotifierProvider(); }
  std::string title() { return bed.find("paymentTitle")->property("text").toString().toStdString(); }
  std::string currentNumber() { return notifier().value().order ? notifier().value().order->getOrderNumber() : ""; }

  bool tapKey(const QString& label) {
    for (QQuickItem* text : bed.findAll("buttonLabel"))
      if (text->property("text").toString() == label) return bed.tap(text);
    return false;
  }
  void openPayment() {
    ASSERT_TRUE(nav().push("/payment"));
    ASSERT_TRUE(bed.waitForPage("PaymentPage"));
    ASSERT_TRUE(bed.waitFor("paymentActionPanel", 8000));
    ASSERT_TRUE(bed.waitFor("invoicePage_0"));
    bed.settle(100);
  }
  void swipeLeft(QQuickItem* view) {
    QQuickWindow* w = &bed.window();
    auto at = [&](qreal x) { return view->mapToScene(QPointF(view->width() * x, view->height() / 2)).toPoint(); };
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at(0.8));
    for (int i = 1; i <= 10; ++i) {
      QTest::mouseMove(w, at(0.8 - 0.07 * i));
      QTest::qWait(10);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at(0.1));
  }
  // The dialog `name` opened by the action `action`, then dismissed beside its card.
  void openAndDismiss(const char* action, const char* name) {
    SCOPED_TRACE(action);
    // The row scrolls: the button brought into view first.
    QQuickItem* row = bed.find("paymentActions");
    QQuickItem* button = bed.find(QString("paymentAction_") + action);
    ASSERT_TRUE(row && button);
    const qreal most = std::max<qreal>(0, row->property("contentWidth").toReal() - row->width());
    row->setProperty("contentX", std::min(most, std::max<qreal>(0, button->x() - 10)));
    bed.settle(50);
    ASSERT_TRUE(bed.tap(button));
    ASSERT_TRUE(bed.waitFor(name));
    bed.settle(100);
    bed.tapAt(QPointF(3, 3));
    ASSERT_TRUE(bed.waitGone(name));
    ASSERT_TRUE(bed.waitFor([&] { return !bed.find("paymentActionPanel")->property("busy").toBool(); }));
  }

  WindowTestBed bed{WindowTestBed::Front::Handheld};
};

TEST_F(HandheldPaymentWindow, TheGroupsInvoicesByOverviewSwipeAndTheActionsDialogs) {
  openPayment();
  EXPECT_EQ(currentNumber(), "1024 - 1");
  EXPECT_NE(title().find("1024 - 1"), std::string::npos);
  ASSERT_NE(bed.find("invoiceDot_2"), nullptr);

  // A swipe on the amounts turns to the second.
  swipeLeft(bed.find("invoiceCarousel"));
  ASSERT_TRUE(bed.waitFor([&] { return currentNumber() == "1024 - 2"; }, 8000));
  ASSERT_TRUE(bed.waitFor([&] { return title().find("1024 - 2") != std::string::npos; }));

  // The overview reads the three without locking; the first card tapped
  // makes the first invoice current again.
  server().clearRequests();
  ASSERT_TRUE(bed.tap("paymentAction_viewAll"));
  ASSERT_TRUE(bed.waitFor("allInvoiceView"));
  ASSERT_TRUE(bed.waitFor("invoiceCard_0", 8000));
  bed.settle(300);
  EXPECT_EQ(server().requestsTo("GET", "/api/order/lock/" + notifier().value().order->id).size(), 0u);
  for (const auto& r : server().requests()) EXPECT_EQ(r.path.find("/lock/"), std::string::npos) << r.path;
  ASSERT_TRUE(bed.tap("invoiceCard_0"));
  ASSERT_TRUE(bed.waitGone("allInvoiceView"));
  ASSERT_TRUE(bed.waitFor([&] { return currentNumber() == "1024 - 1"; }, 8000));
  ASSERT_TRUE(bed.waitFor([&] { return title().find("1024 - 1") != std::string::npos; }));

  openAndDismiss("discount", "HandheldDiscountDialog");
  openAndDismiss("surcharge", "HandheldDiscountDialog");
  openAndDismiss("taxExempt", "taxExemptView");
  openAndDismiss("promoCode", "promoCodeView");
  EXPECT_TRUE(server().requestsTo("POST", "/v2/order/surcharge").empty());

  ASSERT_TRUE(bed.tap("paymentAction_print"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.find("paymentActionPanel")->property("busy").toBool(); }));

  server().clearRequests();
  ASSERT_TRUE(bed.tap("paymentBack"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/dine-in" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.waitFor([&] { return !server().requestsTo("GET", "/api/order/unlock").empty(); }));
}

TEST_F(HandheldPaymentWindow, Screenshots) {
  // The first invoice paid: its stamp over the panel.
  const auto group = [&] {
    testing::waitFor(notifier().loadOrder());
    return notifier().value().orders.value_or(std::vector<SimpleOrder>{});
  }();
  ASSERT_EQ(group.size(), 3u);
  server().store().table("orders")[group[0].id]["orderStatus"] = "paid";
  openPayment();
  for (const char* language : {"en_US", "es-MX"}) {
    for (const QSize size : {Scale::kHandheldSize, QSize(1024, 768)}) {
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      context().i18n().load(language);
      bed.window().resize(size);
      bed.settle(150);
      ASSERT_NE(bed.find("paidStamp"), nullptr);
      bed.shoot("handheld_PaymentPage_" + tag);
      ASSERT_TRUE(bed.tap("paymentAction_viewAll"));
      ASSERT_TRUE(bed.waitFor("invoiceCard_0", 8000));
      bed.settle(150);
      bed.shoot("handheld_AllInvoiceView_" + tag);
      ASSERT_TRUE(bed.tap("allInvoiceClose"));
      ASSERT_TRUE(bed.waitGone("allInvoiceView"));
      ASSERT_TRUE(bed.waitFor([&] { return !bed.find("paymentActionPanel")->property("busy").toBool(); }));
    }
  }
  EXPECT_EQ(currentNumber(), "1024 - 1");
}

}  // namespace
}  // namespace kelth::handheld_payment_window_tests
