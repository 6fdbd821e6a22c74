#pragma once

// The road to the payment page in the real window, shared by the payment
// window tests: the manager signs in on the order tile, adds one line and
// taps pay, which opens the payment page on that order, loaded.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <initializer_list>
#include <string>

#include "app/window_context.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/terminal/pos_terminal_settings.h"
#include "ui/pos/payment/payment_page_controller.h"

#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::testing {

// The customer display runs card payments (signature on the display, tips
// asked there, no terminal type that keeps them), or not.
inline void setDisplayCardPayments(WindowContext& context, bool signature, bool requestTip = true) {
  PosTerminalSettings& settings = *context.posTerminalSettingsProvider();
  PosTerminalDeviceSetting device = settings.value().deviceSetting;
  device.secondDisplaySignature = signature;
  settings.setDeviceSetting(device);
  PosTerminalPaymentSetting payment = settings.value().paymentSetting;
  payment.requestTip = requestTip;
  settings.setPaymentSetting(payment);
}

// The `text` property of the item named `name`, "<none>" when it is absent.
inline QString textProperty(const WindowTestBed& bed, const QString& name) {
  const QQuickItem* item = bed.find(name);
  return item ? item->property("text").toString() : QString("<none>");
}

inline void openPaymentOfOneLine(WindowTestBed& bed) {
  using namespace std::chrono_literals;
  ASSERT_TRUE(bed.open());
  ASSERT_TRUE(bed.tap("homeTile_6"));
  ASSERT_TRUE(bed.waitFor("PosStaffPasscode"));
  for (char c : std::string("1111")) ASSERT_TRUE(bed.tap(QString("gateKey_") + c));
  ASSERT_TRUE(bed.tap("gateEnter"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitForPage("OrderTakingScreen"));
  ASSERT_TRUE(bed.waitFor("sendButton"));
  ASSERT_TRUE(bed.tap("category_Appetizers"));
  ASSERT_TRUE(bed.waitFor("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.tap("itemTile_Spring Rolls"));
  ASSERT_TRUE(bed.waitFor([&] { return !bed.findAll("lineRow").isEmpty(); }));
  bed.settle();
  ASSERT_TRUE(bed.tap("payButton"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/payment"; }));
  ASSERT_TRUE(bed.waitForPage("PaymentPage"));
  ASSERT_TRUE(bed.waitFor("paymentOrderNumber"));
}

// The dialog `name` shows centred over the page layer's mask; none when it
// never showed.
inline QQuickItem* showsCentred(WindowTestBed& bed, const QString& name) {
  if (!bed.waitFor(name)) {
    ADD_FAILURE() << name.toStdString() << " did not show";
    return nullptr;
  }
  bed.settle();
  QQuickItem* card = bed.find(name);
  const QRectF window(QPointF(0, 0), QSizeF(bed.window().size()));
  const QRectF frame = WindowTestBed::frameOf(card);
  EXPECT_NEAR(frame.center().x(), window.center().x(), 2) << name.toStdString();
  EXPECT_NEAR(frame.center().y(), window.center().y(), 2) << name.toStdString();
  EXPECT_NE(bed.find("bodyDialogMask"), nullptr);
  return card;
}

// The manager's staff type may take the tenders of these type ids, and
// the payment page asks the cloud at `cloudHost`.
inline void allowTendersOnCloud(WindowTestBed& bed, std::initializer_list<int> typeIds, std::string cloudHost) {
  allowTenders(bed.shell(), typeIds);
  auto base = bed.shell().deps.payment;
  bed.shell().deps.payment = [base, host = std::move(cloudHost)] {
    PaymentPageDeps d = base ? base() : PaymentPageDeps{};
    d.method.cloudHost = host;
    // These roads end where a payment starts: the step itself has its own
    // window test, so the page here only records what it was given.
    d.method.completion.orders = nullptr;
    return d;
  };
}

}  // namespace kelth::testing
