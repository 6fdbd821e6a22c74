// The customer display's card payment in its real window: the staff POS
// opens the display on the second screen, hands it the card payment over
// the window bus, and the guest taps the tip, pays on the PAX stand-in,
// signs and sees the thank-you; the stand-in local server records it.

#include <gtest/gtest.h>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "app/customer_display_host.h"
#include "app/window_context.h"
#include "core/record.h"
#include "records/order/order.h"
#include "records/settings/pos_terminal_setting.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/terminal/pos_terminal_settings.h"
#include "standin/pax_terminal.h"
#include "support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "ui/controls/i18n.h"
#include "ui/display/customer_card_flow.h"
#include "ui/display/customer_display_controller.h"

namespace kelth::display {
namespace {

using testing::WindowTestBed;

// Listens before the windows are made; their terminals take the port from the environment.
struct PaxOnPort {
  // Fields are built in the order they are declared: dir gives the certificate its folder, and
  // certificate must be ready before pax takes its cert and key. Reordering the fields would hand
  // over values that do not exist yet.
  PaxOnPort() : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    port = pax.listen();
    qputenv("KELTH_PAX_PORT", QByteArray::number(port));
  }
  // The variable belongs to the whole process, so it is removed here to keep a later test from
  // picking up a port nobody listens on.
  ~PaxOnPort() { qunsetenv("KELTH_PAX_PORT"); }
  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  quint16 port = 0;
};

// The amounts agree with each other: 40 + 3.2 tax = 43.2. A call returns a new object with the
// same id, so the copy stored on the server and the one handed over describe one order.
std::shared_ptr<Order> cardOrder() {
  auto order = std::make_shared<Order>();
  order->id = "cfd-order-1";
  order->orderNumber = "C42";
  order->subtotalAmount = 40;
  order->totalTaxAmount = 3.2;
  order->totalAmount = 43.2;
  return order;
}

struct CardDisplay {
  using Flow = CustomerFacingDisplaySecondaryController;
  // Settings and server records have to be in place before bed.open(), since the windows start
  // working from them. A failed start does not abort the constructor; it leaves opened false,
  // which the tests assert first.
  CardDisplay(bool requestTip, bool requestSignature, QRect screen = QRect(2048, 0, 1920, 1080)) {
    PosTerminalSettings& settings = *bed.shell().context->posTerminalSettingsProvider();
    // A copy is edited and put back whole, so payment settings not named here keep their values.
    PosTerminalPaymentSetting payment = settings.value().paymentSetting;
    payment.terminalType = "pax";
    payment.ipAddress = "127.0.0.1";
    payment.requestTip = requestTip;
    payment.requestSignature = requestSignature;
    settings.setPaymentSetting(payment);
    settings.savePosTerminalSetting();
    auto& server = bed.shell().bed.server;
    // The order is stored under its own id, and the device's current order points to that same id.
    server.store().table("orders")[cardOrder()->id] = toJson(*cardOrder());
    server.store().table("currentOrders")[bed.shell().bed.storage->deviceId()] = cardOrder()->id;
    // The second rectangle starts at x = 2048, exactly where the 2048 wide staff screen ends, so
    // the two screens do not overlap.
    bed.useDisplayWindows({QRect(0, 0, 2048, 1536), screen});
    // The order of the && chain matters: display() takes the last window of the list, which is
    // valid once the list has its one entry. The last step waits for the display's own store data,
    // not the staff window's.
    opened = bed.open() && bed.waitFor([&] { return bed.displayWindows()->windows().size() == 1; }) &&
             QTest::qWaitForWindowExposed(display().window) &&
             bed.waitFor([&] { return display().context->storeData()->loaded(); });
  }
  CustomerFacingDisplayRelay& relay() { return bed.shell().context->displayRelay(); }
  DisplayWindow& display() { return *bed.displayWindows()->windows().back(); }
  // Looked up afresh on each call, because pages and popups come and go; do not keep the pointer
  // across a step that changes the page.
  QQuickItem* find(const char* name) { return WindowTestBed::findIn(display().window, name); }
  bool shows(const char* name, int ms = 5000) { return bed.waitFor([&] { return find(name) != nullptr; }, ms); }
  bool hides(const char* name, int ms = 5000) { return bed.waitFor([&] { return find(name) == nullptr; }, ms); }
  // A missing item gives an empty string, so a wait that compares texts just keeps polling until
  // the item appears.
  QString textsOf(const char* name) {
    QQuickItem* item = find(name);
    return item ? WindowTestBed::texts(item).join(" ") : QString();
  }
  // True means the item was found and clicked at its centre, not that anything reacted; callers
  // check the effect themselves.
  bool tap(const char* name) {
    QQuickItem* item = find(name);
    if (!item) return false;
    QTest::mouseClick(display().window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    bed.settle(30);
    return true;
  }
  // Draws a zigzag in fractions of the pad, so it fits any screen size: x runs from 0.2 over 0.27
  // to 0.76 while y alternates between 0.7 and 0.3, then the button is released at 0.8. The pad
  // must not be null.
  void stroke(QQuickItem* pad) {
    QQuickWindow* w = display().window;
    auto at = [&](qreal x, qreal y) { return pad->mapToScene(QPointF(pad->width() * x, pad->height() * y)).toPoint(); };
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at(0.2, 0.3));
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(w, at(0.2 + 0.07 * i, 0.3 + (i % 2 ? 0.4 : 0)));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at(0.8, 0.5));
  }
  void handOver() {
    // Counted before sending, so that a second hand-over waits for its own message and is not
    // satisfied by the first one.
    const std::size_t before = display().received.size();
    testing::waitFor(relay().initCCPaymentOnSecondDisplay(cardOrder()));
    bed.waitFor([&] { return display().received.size() > before; });
    bed.settle(30);
  }
  Flow* flow() { return display().controller->cardFlow(); }
  // Counts since the server started, so a test that pays twice sees the sum.
  std::size_t posts() { return bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card").size(); }
  void shoot(const QString& name) {
    // Without the variable the pictures go to a temporary folder that disappears with the fixture.
    QString folder = qEnvironmentVariable("KELTH_SCREENSHOT_DIR");
    if (folder.isEmpty()) folder = screenshots.path();
    QDir().mkpath(folder);
    bed.settle(700);  // the pad's grow-in
    EXPECT_TRUE(display().window->grabWindow().save(QDir(folder).filePath(name + ".png"), "PNG"));
  }
  // Every text of the page lies inside the window.
  void expectInside(const char* name) {
    QQuickItem* root = find(name);
    // A fatal assertion leaves this helper only; the calling test carries on with its next item.
    ASSERT_NE(root, nullptr) << name;
    const QRectF frame = WindowTestBed::frameOf(root);
    // Half a pixel of tolerance on the right and bottom allows for fractional layout positions.
    EXPECT_GE(frame.left(), 0) << name;
    EXPECT_LE(frame.right(), display().window->width() + 0.5) << name;
    EXPECT_LE(frame.bottom(), display().window->height() + 0.5) << name;
  }

  // Must stay above bed: the port is then in the environment before the bed exists, and the
  // terminal outlives the windows that talk to it.
  PaxOnPort terminal;
  QTemporaryDir screenshots;
  WindowTestBed bed;
  bool opened = false;
};

TEST(CustomerCardFlowWindow, TheGuestTipsPaysSignsAndIsThanked) {
  CardDisplay d(true, true);
  ASSERT_TRUE(d.opened);
  d.handOver();
  ASSERT_TRUE(d.shows("CustomerFacingDisplayTipSelectionContent"));
  EXPECT_EQ(d.textsOf("secondaryHeaderTitle"), "Select Tip");
  EXPECT_EQ(d.textsOf("customTipText"), "Custom");
  d.shoot("CustomerCardFlow_tips_1920x1080");

  // A custom tip through the shared number popup on the display's dialog host.
  ASSERT_TRUE(d.tap("customTip"));
  ASSERT_TRUE(d.shows("NumberInputPopup"));
  d.shoot("CustomerCardFlow_customTip_1920x1080");
  // Digits fill the amount from the cents upwards: 5, 0, 0 reads as $5.00.
  for (const char* key : {"numberKey_5", "numberKey_0", "numberKey_0"}) ASSERT_TRUE(d.tap(key));
  ASSERT_TRUE(d.tap("numberPopupConfirm"));
  ASSERT_TRUE(d.hides("NumberInputPopup"));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.textsOf("customTipText") == "$5.00"; }));
  // Choosing no tip drops the custom amount and brings the label back; the $3.00 entered next must
  // replace it, not add to the old $5.00.
  ASSERT_TRUE(d.tap("noTip"));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.textsOf("customTipText") == "Custom"; }));
  ASSERT_TRUE(d.tap("customTip"));
  ASSERT_TRUE(d.shows("NumberInputPopup"));
  for (const char* key : {"numberKey_3", "numberKey_0", "numberKey_0"}) ASSERT_TRUE(d.tap(key));
  ASSERT_TRUE(d.tap("numberPopupConfirm"));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.textsOf("customTipText") == "$3.00"; }));

  ASSERT_TRUE(d.tap("tipPay"));
  ASSERT_TRUE(d.shows("CustomerFacingDisplaySignatureContent", 15000));
  EXPECT_TRUE(d.hides("CreditCardPageSwipeAlert"));
  // The card is already charged when the signature page appears, with the $3.00 tip sent as 300
  // cents.
  ASSERT_EQ(d.terminal.pax.transactions().size(), 1u);
  EXPECT_EQ(d.terminal.pax.transactions()[0].tipCents, 300);
  EXPECT_EQ(d.textsOf("secondaryHeaderTitle"), "Signature");
  d.shoot("CustomerCardFlow_signature_1920x1080");

  // An empty pad: the toast on the display, nothing recorded.
  ASSERT_TRUE(d.tap("signatureDone"));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.textsOf("toastText") == "Please sign your name"; }));
  EXPECT_EQ(d.posts(), 0u);
  d.stroke(d.find("signaturePad"));
  // Proves the mouse strokes reached the pad, so a failure after this is not caused by an empty
  // signature.
  ASSERT_FALSE(d.flow()->strokes()->isEmpty());
  ASSERT_TRUE(d.tap("signatureDone"));
  ASSERT_TRUE(d.shows("CustomerFacingDisplayThankYouContent", 10000));
  EXPECT_EQ(d.posts(), 1u);
  EXPECT_EQ(d.textsOf("secondaryHeaderTitle"), "Confirmation");
  EXPECT_EQ(d.textsOf("thankYouOrderNumber"), "Order #C42");
  ASSERT_TRUE(d.hides("busyOverlay"));
  d.shoot("CustomerCardFlow_thankyou_1920x1080");
  EXPECT_TRUE(d.bed.warnings().isEmpty()) << d.bed.warnings().join("\n").toStdString();
}

TEST(CustomerCardFlowWindow, ADeclineOnTheSwipeCardStepShowsTheErrorAndTellsThePos) {
  CardDisplay d(false, false);
  ASSERT_TRUE(d.opened);
  // Set before the hand-over, because without a tip step the charge begins with no tap from the
  // guest.
  d.terminal.pax.setMode(standin::TerminalMode::Decline);
  QSignalSpy cancelled(&d.relay(), &CustomerFacingDisplayRelay::cancelRequested);
  d.handOver();
  ASSERT_TRUE(d.shows("CustomerFacingDisplaySwipeCardContent"));
  EXPECT_EQ(d.textsOf("secondaryHeaderTitle"), "Credit Card");
  ASSERT_TRUE(d.shows("SecondaryScreenCreditCardErrorAlert", 15000));
  EXPECT_EQ(d.textsOf("cardErrorMessage"), "DECLINE");
  ASSERT_TRUE(d.bed.waitFor([&] { return cancelled.count() == 1; }));
  d.shoot("CustomerCardFlow_swipecardError_1920x1080");
  // The alert closes itself after 5 s; the page stays.
  ASSERT_TRUE(d.hides("SecondaryScreenCreditCardErrorAlert", 8000));
  EXPECT_NE(d.find("CustomerFacingDisplaySwipeCardContent"), nullptr);

  // The POS hands it over again: charged again, approved, recorded without signature.
  d.terminal.pax.setMode(standin::TerminalMode::Approve);
  d.handOver();
  ASSERT_TRUE(d.shows("CustomerFacingDisplayThankYouContent", 15000));
  // One request in total, so the declined attempt was not recorded.
  EXPECT_EQ(d.posts(), 1u);
  EXPECT_EQ(cancelled.count(), 1);
}

TEST(CustomerCardFlowWindow, TheSmallScreenInSpanishKeepsTheStepsWhole) {
  CardDisplay d(true, true, QRect(2048, 0, 1024, 768));
  ASSERT_TRUE(d.opened);
  d.handOver();
  ASSERT_TRUE(d.shows("CustomerFacingDisplayTipSelectionContent"));
  d.shoot("CustomerCardFlow_tips_1024x768");
  // The language changes while the tip page is standing; its texts must follow without a new
  // hand-over.
  d.display().context->i18n().load("es-MX");
  d.bed.settle(50);
  EXPECT_EQ(d.textsOf("customTipText"), "Personalizado");
  for (const char* name : {"tipTotal", "customTip", "noTip", "tipCancel", "tipPay", "tipSuggestion_0"})
    d.expectInside(name);
  d.shoot("CustomerCardFlow_tips_1024x768_es-MX");
  // No tip has been chosen here, and paying still leads on to the signature.
  ASSERT_TRUE(d.tap("tipPay"));
  ASSERT_TRUE(d.shows("CustomerFacingDisplaySignatureContent", 15000));
  for (const char* name : {"signatureTotal", "signaturePad", "signatureDone"}) d.expectInside(name);
  d.shoot("CustomerCardFlow_signature_1024x768_es-MX");
  d.stroke(d.find("signaturePad"));
  ASSERT_TRUE(d.tap("signatureDone"));
  ASSERT_TRUE(d.shows("CustomerFacingDisplayThankYouContent", 10000));
  d.expectInside("thankYouText");
  d.shoot("CustomerCardFlow_thankyou_1024x768_es-MX");
}

}  // namespace
}  // namespace kelth::display
