// The presentation display's card and receipt pages in the real window, fed
// through its host and answered by taps: tip, charge, signature, thank-you,
// print and text receipt; a charge that fails with the insert-card alert and
// the error alert on the window's one dialog host.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "app/presentation_display_host.h"
#include "core/record.h"
#include "core/settings/local_storage.h"
#include "payments/terminal/terminal_transport.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "standin/ereceipt_standin.h"
#include "standin/pax_terminal.h"
#include "support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"
#include "ui/controls/dialog_service.h"
#include "ui/display/credit_card_page.h"
#include "ui/display/receipt_page.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;
using testing::WindowTestBed;

QVariantMap mapOf(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// The figures hang together: 10 + 0.88 tax + 0.3 surcharge is the order's 11.18, and the tip
// amounts are 15, 18 and 20 percent of that, rounded to cents (11.18 * 0.18 = 2.0124, so 2.01).
// The totals the first test expects rest on them, so change them together.
const char* kCard = R"({"themeColor":"#2E4371","ccSurcharge":0.3,"requireCCSurcharge":true,
  "terminalName":"Display 1","posId":"pos-9","serverIp":"127.0.0.1","versionNumber":"4.2.0","companyId":"co-1",
  "branchId":"br-2","terminalType":"pax","terminalIp":"127.0.0.1","hardwareSerialNumber":"HSN-5",
  "requiredSignature":true,"staffId":17,
  "tipsSetting":[{"percentage":15,"amount":1.68,"index":0},{"percentage":18,"amount":2.01,"index":1},{"percentage":20,"amount":2.24,"index":2}],
  "order":{"id":"0123456789abcdef0123456789ABCDEF-tail","orderNumber":"57","subtotalAmount":10,"totalTaxAmount":0.88,
   "tipsAmount":0,"totalAmount":11.18,"tableName":"T4","numOfGuest":2}})";

// The total is what the card step ends on, 13.49, so both pages tell of one order. The printer id
// is filled in here because the print step expects it in the request's query.
const char* kReceipt = R"({"themeColor":"#2E4371","terminalName":"Display 1","posId":"pos-9","serverIp":"127.0.0.1",
  "versionNumber":"4.2.0","companyId":"co-1","branchId":"br-2","branchName":"Harbor","salesPrinterId":"printer-3",
  "order":{"id":"0123456789abcdef0123456789ABCDEF-tail","orderNumber":"57","totalAmount":13.49}})";

struct CardWindow {
  CardWindow() : certificate(standin::makeTerminalCertificate(dir.path())), pax(certificate.certificate, certificate.key) {
    pax.listen();
    receipts.start();
    auto& server = bed.shell().bed.server;
    server.replyWith("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object()));
    Branch branch;
    branch.id = "b-2001";
    branch.name = "Harbor";
    StoredRecords(*bed.shell().bed.storage).setBranch(branch);
    const std::vector<std::pair<const char*, QByteArray>> env = {
        {"KELTH_PAX_PORT", QByteArray::number(pax.port())},
        {"KELTH_ENDPOINT_PORT", QByteArray::number(server.port())},
        {"KELTH_ENDPOINT_PRINT_PORT", QByteArray::number(server.port())},
        {"KELTH_RECEIPT_CODE_URL", QByteArray::fromStdString(receipts.baseUrl() + "/receipt")},
        {"KELTH_RECEIPT_SITE_URL", QByteArray::fromStdString(receipts.baseUrl())},
        {"KELTH_NOTIFICATION_URL", QByteArray::fromStdString(receipts.baseUrl())}};
    for (const auto& [name, value] : env) qputenv(name, value);
    // A fatal assertion can't be used in a constructor, so the result is kept and each test
    // asserts it first.
    opened = bed.open();
    for (const auto& [name, value] : env) qunsetenv(name);
  }
  SecondaryDisplayRouter& router() { return bed.display()->router(); }
  std::size_t posts() { return bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card").size(); }
  void pressKeys(std::initializer_list<const char*> keys) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its next line;
    // the key's name in the message tells where it stopped.
    for (const char* k : keys) ASSERT_TRUE(bed.tap(QString("numberKey_") + k)) << k;
  }
  // A stroke across the pad, drawn with the mouse.
  void sign() {
    // The stroke is laid out from the pad's current frame, so the pad must have reached its final
    // size before this is called.
    QQuickItem* pad = bed.find("signaturePad");
    ASSERT_TRUE(pad);
    const QRectF frame = WindowTestBed::frameOf(pad);
    const QPoint from = frame.topLeft().toPoint() + QPoint(int(frame.width() * 0.2), int(frame.height() * 0.3));
    QTest::mousePress(&bed.window(), Qt::LeftButton, {}, from);
    // Ten moves go 300 pixels to the right while the height steps through 20, 40 and 0. The last
    // one (i = 10, 10 % 3 = 1) lands on (300, 20), the point where the button is released.
    for (int i = 1; i <= 10; ++i) QTest::mouseMove(&bed.window(), from + QPoint(i * 30, (i % 3) * 20));
    QTest::mouseRelease(&bed.window(), Qt::LeftButton, {}, from + QPoint(300, 20));
  }

  QTemporaryDir dir;
  standin::TerminalCertificate certificate;
  standin::PaxTerminal pax;
  standin::EReceiptStandin receipts;
  WindowTestBed bed{WindowTestBed::Front::PresentationDisplay};
  bool opened = false;
};

TEST(PresentationDisplayWindow, TheGuestTipsPaysSignsAndTakesAPrintedAndATextReceipt) {
  CardWindow w;
  ASSERT_TRUE(w.opened);
  w.router().navigate("creditCard");
  w.router().setData(mapOf(kCard));
  ASSERT_TRUE(w.bed.waitFor("tipTile_2"));
  w.bed.settle(50);  // the row laid out
  EXPECT_EQ(w.bed.textsOf("secondaryHeaderTitle"), "Select Tip");
  // No tip is chosen yet: the order's 11.18 plus the 0.3 surcharge gives 11.48.
  EXPECT_TRUE(w.bed.textsOf("cardTotal").contains("$11.48"));
  // Tile 1 is the 18 percent tip, so the total becomes 11.48 + 2.01 = 13.49.
  ASSERT_TRUE(w.bed.tap("tipTile_1"));
  ASSERT_TRUE(w.bed.waitFor([&] { return w.bed.textsOf("cardTotal").contains("$13.49"); }))
      << w.bed.textsOf("cardTotal").toStdString() << w.bed.warnings().join("\n").toStdString();
  w.bed.shoot("presentation_display_card_tip_step");

  ASSERT_TRUE(w.bed.tap("cardPay"));
  // The pay tap takes effect after a delay on the bed's clock, so without this advance the charge
  // would not start.
  w.bed.advance(milliseconds(300));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenSignature", 10000));
  // By the time the signature step is up, the insert-card alert must have closed.
  EXPECT_EQ(w.bed.find("CreditCardPageSwipeAlert"), nullptr);
  ASSERT_EQ(w.pax.transactions().size(), 1u);
  // The terminal gets the tip in cents: 2.01 becomes 201.
  EXPECT_EQ(w.pax.transactions()[0].tipCents, 201);
  EXPECT_EQ(w.bed.textsOf("secondaryHeaderTitle"), "Signature");
  // sign() reads the pad's frame once, so a stroke begun during the opening animation would be
  // placed by a frame that is still changing.
  w.bed.settle(1200);  // the pad has sprung open
  w.sign();
  w.bed.shoot("presentation_display_card_signature_step");
  ASSERT_TRUE(w.bed.tap("signatureDone"));
  w.bed.advance(milliseconds(500));
  ASSERT_TRUE(w.bed.waitGone("SecondaryScreenSignature", 10000));
  // One payment record has been posted by the time the signature step is gone, and it carries the
  // signature just drawn.
  ASSERT_EQ(w.posts(), 1u);
  const Json record = w.bed.shell().bed.server.requestsTo("POST", "/v2/payment/credit-card")[0].json();
  EXPECT_FALSE(record.value("signature", std::string()).empty());
  EXPECT_EQ(w.bed.textsOf("secondaryHeaderTitle"), "");

  // The receipt page: the thank-you at once.
  w.router().navigate("receipt");
  w.router().setData(mapOf(kReceipt));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenThankYou"));
  EXPECT_TRUE(w.bed.textsOf("thankYouOrderNo").contains("57"));
  w.bed.shoot("presentation_display_receipt_thank_you");
  QObject* page = w.bed.find("SecondaryScreenReceiptPage");
  ASSERT_TRUE(page);
  // The controller is reached through the QML page's property. qobject_cast gives null for another
  // type, which the assertion below catches before the pointer is used.
  auto* receipt = qobject_cast<SecondaryScreenReceiptController*>(page->property("controller").value<QObject*>());
  ASSERT_TRUE(receipt);

  // The page opens on the thank-you, so the test asks the controller for the choice step itself,
  // here and before each further kind of receipt.
  receipt->showChoice();
  ASSERT_TRUE(w.bed.waitFor("receiptChoice_print"));
  EXPECT_TRUE(w.bed.textsOf("receiptBill").contains("13.49"));
  w.bed.shoot("presentation_display_receipt_choice");
  ASSERT_TRUE(w.bed.tap("receiptChoice_print"));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenThankYou"));
  // The thank-you does not prove that the print request has reached the server, so the request is
  // waited for on its own.
  ASSERT_TRUE(w.bed.waitFor([&] {
    return w.bed.shell().bed.server.requestsTo("POST", "/api/printv2/order-cc").size() == 1;
  }));
  EXPECT_EQ(w.bed.shell().bed.server.requestsTo("POST", "/api/printv2/order-cc")[0].query, "printer_id=printer-3");

  receipt->showChoice();
  ASSERT_TRUE(w.bed.tap("receiptChoice_text"));
  ASSERT_TRUE(w.bed.waitFor("phoneBox"));
  ASSERT_TRUE(w.bed.find("receiptDone"));
  ASSERT_TRUE(w.bed.tap("phoneBox"));
  w.bed.advance(milliseconds(300));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenNumberInputPopup"));
  // Ten bare digits go in; the box shows them grouped as 555-123-4567 once the popup has closed.
  w.pressKeys({"5", "5", "5", "1", "2", "3", "4", "5", "6", "7"});
  ASSERT_TRUE(w.bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(w.bed.waitGone("SecondaryScreenNumberInputPopup"));
  ASSERT_TRUE(w.bed.waitFor([&] { return w.bed.textsOf("phoneBoxText") == "555-123-4567"; }));
  w.bed.shoot("presentation_display_receipt_phone");
  // Two taps with no advance between them fall into the same delay, and one receipt request is
  // expected from the pair.
  ASSERT_TRUE(w.bed.tap("receiptDone"));
  ASSERT_TRUE(w.bed.tap("receiptDone"));
  w.bed.advance(milliseconds(300));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenThankYou"));
  ASSERT_TRUE(w.bed.waitFor([&] { return w.receipts.codeRequests().size() == 1; }));
  // The order id must arrive whole, with its mixed case and the part after the dash unchanged.
  EXPECT_EQ(w.receipts.codeRequests()[0]["orderID"], "0123456789abcdef0123456789ABCDEF-tail");

  // The e-mail entry, and cancel on the phone entry's footer leaves the page.
  receipt->showChoice();
  ASSERT_TRUE(w.bed.tap("receiptChoice_email"));
  ASSERT_TRUE(w.bed.waitFor("emailField"));
  // The e-mail step has no done button, unlike the phone step.
  EXPECT_EQ(w.bed.find("receiptDone"), nullptr);
  w.bed.shoot("presentation_display_receipt_email");
  receipt->showChoice();
  ASSERT_TRUE(w.bed.tap("receiptChoice_text"));
  ASSERT_TRUE(w.bed.tap("receiptCancel"));
  ASSERT_TRUE(w.bed.waitGone("SecondaryScreenReceiptPage"));
  // Leaving the receipt page leads back to the route that was shown before it.
  EXPECT_EQ(w.router().routeName(), "creditCard");
  EXPECT_TRUE(w.bed.warnings().isEmpty()) << w.bed.warnings().join("\n").toStdString();
}

TEST(PresentationDisplayWindow, AFailedChargeShowsTheInsertCardAlertThenTheErrorAlertForFiveSeconds) {
  CardWindow w;
  ASSERT_TRUE(w.opened);
  w.pax.setMode(standin::TerminalMode::Decline);
  // The language is loaded before the page is opened, so the alerts come up in Spanish. The checks
  // below therefore go by object names, and the error message is checked for being there, not for
  // its wording.
  w.bed.shell().context->i18n().load("es-MX");
  w.router().navigate("creditCard");
  w.router().setData(mapOf(kCard));
  ASSERT_TRUE(w.bed.waitFor("cardPay"));
  // Held until the test lets the decline through.
  w.pax.setMode(standin::TerminalMode::TimeOut);
  ASSERT_TRUE(w.bed.tap("cardPay"));
  w.bed.advance(milliseconds(300));
  ASSERT_TRUE(w.bed.waitFor("CreditCardPageSwipeAlert"));
  w.bed.shoot("presentation_display_insert_card_alert_es");
  // A tap beside it leaves it open.
  w.bed.tapAt(QPointF(20, 700));
  // Gives a wrongly accepted tap time to close the alert before it is looked for.
  w.bed.settle(100);
  ASSERT_TRUE(w.bed.find("CreditCardPageSwipeAlert"));
  // The terminal's time-out ends the charge.
  ASSERT_TRUE(w.bed.waitFor([&] {
    // Each poll moves the clock ten seconds, but just while the insert-card alert is open. Once it
    // has closed the clock must stand still, because a ten-second jump would also use up the five
    // seconds of the error alert and it could be gone before it is seen.
    if (w.bed.find("CreditCardPageSwipeAlert")) w.bed.advance(std::chrono::seconds(10));
    return w.bed.find("SecondaryScreenCreditCardErrorAlert") != nullptr;
  }, 20000)) << (w.bed.find("CreditCardPageSwipeAlert") ? "swipe alert still open " : "swipe alert closed ")
             << w.pax.frames().size() << " frames; " << w.bed.warnings().join("\n").toStdString() << [&] {
                  // The open dialogs and the logged lines are gathered when the assertion fails;
                  // gtest doesn't evaluate the streamed message otherwise.
                  std::string s;
                  for (const QVariant& d : w.bed.display()->dialogs()->dialogs()) s += d.toMap().value("url").toString().toStdString() + " ";
                  for (const auto& r : w.bed.shell().bed.server.requestsTo("POST", "/api/log/info")) s += r.json().dump() + "\n";
                  return s;
                }();
  // The two alerts follow one another on the dialog host: the first must be gone when the second
  // shows.
  EXPECT_EQ(w.bed.find("CreditCardPageSwipeAlert"), nullptr);
  EXPECT_FALSE(w.bed.textsOf("cardErrorMessage").isEmpty());
  w.bed.shoot("presentation_display_card_error_alert_es");
  // Advancing by the alert's own constant keeps the test right if the time it is shown changes.
  w.bed.advance(CardErrorAlert::kShownFor);
  ASSERT_TRUE(w.bed.waitGone("SecondaryScreenCreditCardErrorAlert"));
  // After the alert the guest is back at the pay button, and the failed charge has posted no
  // payment record.
  EXPECT_TRUE(w.bed.find("cardPay"));
  EXPECT_EQ(w.posts(), 0u);

  // At 1024x768 the tip step still fits.
  w.bed.window().resize(1024, 768);
  w.bed.settle(100);
  w.bed.shoot("presentation_display_card_tip_step_1024_es");
  w.router().navigate("receipt");
  w.router().setData(mapOf(kReceipt));
  ASSERT_TRUE(w.bed.waitFor("SecondaryScreenThankYou"));
  w.bed.settle(300);
  w.bed.shoot("presentation_display_receipt_thank_you_1024_es");
  auto* receipt = qobject_cast<SecondaryScreenReceiptController*>(
      w.bed.find("SecondaryScreenReceiptPage")->property("controller").value<QObject*>());
  ASSERT_TRUE(receipt);
  receipt->showChoice();
  ASSERT_TRUE(w.bed.waitFor("receiptChoice_none"));
  w.bed.shoot("presentation_display_receipt_choice_1024_es");
  ASSERT_TRUE(w.bed.tap("receiptChoice_text"));
  ASSERT_TRUE(w.bed.waitFor("phoneBox"));
  w.bed.shoot("presentation_display_receipt_phone_1024_es");
  EXPECT_TRUE(w.bed.warnings().isEmpty()) << w.bed.warnings().join("\n").toStdString();
}

}  // namespace
}  // namespace kelth::display
