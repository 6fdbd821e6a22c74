// The presentation display's receipt page on virtual time: the delivery,
// the receipt choice with the print request, the phone entry and its checks,
// the text receipt and the e-mail check.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>

#include "core/http_test_support.h"
#include "payments/secondary_screen/secondary_screen_print_service.h"
#include "records/org/branch.h"
#include "records/stored_records.h"
#include "services/print/send_e_receipt.h"
#include "standin/ereceipt_standin.h"
#include "tests/ui/support/pos_shell_support.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/keyboard_state.h"
#include "ui/display/display_services.h"
#include "ui/display/receipt_page.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;
using testing::waitUntil;

QVariantMap receiptMap(const std::string& overrides = "{}") {
  Json base = Json::parse(R"({"themeColor":"#89B333","terminalName":"Display 1","posId":"pos-9",
    "serverIp":"127.0.0.1","versionNumber":"4.2.0","companyId":"co-1","branchId":"br-2","branchName":"Harbor",
    "salesPrinterId":"",
    "order":{"id":"ord-7f3a","orderNumber":"57","totalAmount":12.5}})");
  // The overrides are merged key by key, also inside nested objects: {"order":{"totalAmount":7}}
  // keeps the order's id and number. A null removes its key, which is how a test makes a delivery
  // with a field left out.
  base.merge_patch(Json::parse(overrides));
  return QJsonDocument::fromJson(QByteArray::fromStdString(base.dump())).object().toVariantMap();
}

// The services and the page's dependencies hold plain pointers into this struct. The page is
// declared last, so it is destroyed before what it points to.
struct ReceiptBed {
  ReceiptBed() {
    receipts.start();
    Branch branch;
    branch.id = "b-2001";
    branch.name = "Harbor";
    StoredRecords(*http.storage).setBranch(branch);
    Endpoint endpoint;
    endpoint.port = http.server.port();
    // Both ports lead to the same server, so print requests and log lines can be read from one
    // place.
    endpoint.printPort = http.server.port();
    print = std::make_unique<SecondaryScreenPrintService>(endpoint);
    SendEReceiptDeps e;
    e.storage = http.storage;
    e.addresses = {receipts.baseUrl() + "/receipt", receipts.baseUrl(), "https://receipts.kelthpos.invalid",
                   receipts.baseUrl()};
    e.testFlavour = false;
    // The receipt sender has a clock of its own that is not advanced here; moving `timers` drives
    // the page and the dialogs.
    e.timers = std::make_shared<testing::VirtualTimers>();
    eReceipt = std::make_unique<SendEReceipt>(e);
    services.print = print.get();
    services.eReceipt = eReceipt.get();
    services.log = SecondaryScreenLogService(endpoint);
    ReceiptPageDeps deps;
    deps.dialogs = &dialogs;
    deps.timers = &timers;
    deps.keyboard = &keyboard;
    deps.services = &services;
    page.attach(deps);
  }
  // A logged line arrives as a JSON string and is compared whole, with the terminal name and
  // version from receiptMap in front. "go to thank you page" is thus not satisfied by the longer
  // line of the "none" choice. The search covers all requests since the bed was made.
  bool logged(const std::string& line) {
    return waitUntil([&] {
      for (const auto& r : http.server.requestsTo("POST", "/api/log/info"))
        if (r.json().get<std::string>() == "T(Display 1), V(4.2.0), Secondary Screen: " + line) return true;
      return false;
    });
  }
  // Enters the phone through the popup, which closes with `answer`.
  void enterPhone(const QVariant& answer) {
    page.phoneTap();
    // The popup opens 300 ms after the tap, so it can't be found in the dialog list before this.
    timers.advance(milliseconds(300));
    for (const QVariant& d : dialogs.dialogs()) {
      const QVariantMap m = d.toMap();
      if (m.value("url").toString().endsWith("SecondaryScreenNumberInputPopup.qml")) {
        EXPECT_EQ(m.value("properties").toMap().value("controller").value<QObject*>()->property("title"),
                  "Phone Number");
        dialogs.answer(m.value("id").toInt(), answer);
      }
    }
    // The entry is through when the popup has closed and the page shows a result, either a check
    // message or a number.
    ASSERT_TRUE(waitUntil([&] { return dialogs.alertCount() == 0 && touched(); }));
  }
  bool touched() {
    QCoreApplication::processEvents();
    // A rejected entry such as 5551 shows by its message, an accepted one such as 5551234567 by
    // its length.
    return !page.phoneMessageKey().isEmpty() || page.phone().size() >= 9;
  }

  testing::HttpTestBed http;
  standin::EReceiptStandin receipts;
  testing::VirtualTimers timers;
  DialogService dialogs{&timers};
  KeyboardState keyboard;
  std::unique_ptr<SecondaryScreenPrintService> print;
  std::unique_ptr<SendEReceipt> eReceipt;
  DisplayServices services;
  SecondaryScreenReceiptController page;
};

TEST(DisplayReceiptPage, ADeliveryShowsTheThankYouAtOnceAndWhatDoesNotFitEmptiesThePage) {
  ReceiptBed b;
  EXPECT_FALSE(b.page.loaded());
  b.page.deliver(receiptMap());
  ASSERT_TRUE(b.page.loaded());
  // Step 2 is the thank-you and step 1 an entry page for a phone number or an address.
  EXPECT_EQ(b.page.step(), 2);
  EXPECT_EQ(b.page.titleKey(), "kiosk.orderComplete.title");
  EXPECT_EQ(b.page.orderNumber(), "57");
  EXPECT_EQ(b.page.billAmount(), "12.50");
  EXPECT_EQ(b.page.primary(), QColor::fromRgba(0xFF89B333));
  b.page.choose("text");
  EXPECT_EQ(b.page.titleKey(), "kiosk.receipt.title");

  // Two deliveries that don't fit: a plain string in place of a map, and a map without
  // salesPrinterId. An empty printer id, as in the default map, is accepted.
  for (const QVariant& bad : {QVariant(QString("receipt")), QVariant(receiptMap(R"({"salesPrinterId":null})"))}) {
    b.page.deliver(bad);
    EXPECT_FALSE(b.page.loaded());
  }
  // A good delivery after a bad one fills the page again and starts at the thank-you, although the
  // text entry had been chosen before. The amount is given two decimals, 7 becoming 7.00.
  b.page.deliver(receiptMap(R"({"order":{"totalAmount":7}})"));
  EXPECT_EQ(b.page.billAmount(), "7.00");
  EXPECT_EQ(b.page.step(), 2);
}

TEST(DisplayReceiptPage, PrintSendsTheOrderOnceOnlyWithAPrinterIdAndEveryChoiceLogsItsRoad) {
  ReceiptBed b;
  b.page.deliver(receiptMap());
  b.page.choose("print");
  EXPECT_EQ(b.page.step(), 2);
  // Waiting for the log line first lets the choice be carried through before the absence of a
  // print request is checked.
  ASSERT_TRUE(b.logged("go to thank you page"));
  EXPECT_TRUE(b.http.server.requestsTo("POST", SecondaryScreenPrintService::kPath).empty());

  // The id contains a space, an ampersand and an equals sign. Sent unescaped it would split into
  // printer_id and a second parameter x, so this shows that it is encoded.
  b.page.deliver(receiptMap(R"({"salesPrinterId":"P 1&x=2"})"));
  b.page.choose("print");
  ASSERT_TRUE(waitUntil([&] { return !b.http.server.requestsTo("POST", SecondaryScreenPrintService::kPath).empty(); }));
  const auto prints = b.http.server.requestsTo("POST", SecondaryScreenPrintService::kPath);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(QUrlQuery(QString::fromStdString(prints[0].query)).queryItemValue("printer_id", QUrl::FullyDecoded),
            "P 1&x=2");
  EXPECT_FALSE(prints[0].header("pos_id").has_value());
  const Json body = prints[0].json();
  // The body holds the order and nothing else from the delivery.
  EXPECT_EQ(body.size(), 1u);
  EXPECT_EQ(body["order"]["id"], "ord-7f3a");

  struct Case {
    const char* choice;
    int step;
    const char* type;
    const char* line;
  };
  const Case cases[] = {{"text", 1, "text", "go to text receipt page"},
                        {"email", 1, "email", "go to email receipt page"},
                        {"none", 2, "", "no print receipt and go to thank you page"}};
  for (const Case& c : cases) {
    // Delivering again puts the page back to the thank-you, so each choice starts from the same
    // state.
    b.page.deliver(receiptMap());
    b.page.choose(c.choice);
    EXPECT_EQ(b.page.step(), c.step) << c.choice;
    EXPECT_EQ(b.page.receiptType(), c.type) << c.choice;
    EXPECT_TRUE(b.logged(c.line)) << c.choice;
  }
}

TEST(DisplayReceiptPage, ThePhoneEntryChecksTheDigitsAndDoneSendsOneTextReceipt) {
  ReceiptBed b;
  b.page.deliver(receiptMap());
  b.page.choose("text");
  EXPECT_EQ(b.page.phoneDisplay(), "Tap to enter phone number");
  EXPECT_EQ(b.page.phoneMessageKey(), "");
  EXPECT_TRUE(b.page.footerVisible());
  // The footer gives way while the on-screen keyboard is shown.
  b.keyboard.setShown(true);
  EXPECT_FALSE(b.page.footerVisible());
  b.keyboard.setShown(false);

  b.enterPhone(QString("555-1"));
  // The dashes are dropped and the digits kept, even when the number is too short.
  EXPECT_EQ(b.page.phone(), "5551");
  EXPECT_EQ(b.page.phoneMessageKey(), "kiosk.receiptText.phoneCheck");
  // With a number that failed its check, done leaves the page on the entry step even after the
  // delay has run.
  b.page.doneTap();
  b.timers.advance(milliseconds(300));
  EXPECT_EQ(b.page.step(), 1);

  b.enterPhone(QVariant());  // the close icon of a popup without a start value
  EXPECT_EQ(b.page.phone(), "");
  EXPECT_EQ(b.page.phoneMessageKey(), "kiosk.receiptText.phoneNull");

  b.enterPhone(QString("555-123-4567"));
  EXPECT_EQ(b.page.phone(), "5551234567");
  EXPECT_EQ(b.page.phoneDisplay(), "555-123-4567");
  EXPECT_EQ(b.page.phoneMessageKey(), "");
  b.page.clearPhone();
  EXPECT_EQ(b.page.phoneDisplay(), "Tap to enter phone number");
  b.enterPhone(QString("555-123-4567"));

  // Taps fall at 0, 100 and 200 ms. At 300 ms the page is still on step 1, so the first tap's
  // delay was restarted; 300 ms after the last tap, at 500, the page moves on once.
  for (int i = 0; i < 3; ++i) {
    b.page.doneTap();
    b.timers.advance(milliseconds(100));
  }
  EXPECT_EQ(b.page.step(), 1);
  b.timers.advance(milliseconds(200));
  EXPECT_EQ(b.page.step(), 2);
  ASSERT_TRUE(waitUntil([&] { return !b.receipts.codeRequests().empty(); }));
  ASSERT_TRUE(b.logged("go to thank you page after input phone"));
  // Lets a request still on its way come in before the count is taken.
  QCoreApplication::processEvents();
  EXPECT_EQ(b.receipts.codeRequests().size(), 1u);
  // The branch id is that of the stored branch, b-2001, not the br-2 in the delivered map.
  EXPECT_EQ(b.receipts.codeRequests()[0], (Json{{"branchID", "b-2001"}, {"orderID", "ord-7f3a"}}));
}

TEST(DisplayReceiptPage, TheEmailCheckNamesAnEmptyFieldAndAnAddressOutsideThePattern) {
  struct Case {
    const char* text;
    const char* check;
  };
  // An address needs a name, one @ and a domain with a dot. Empty stretches around a dot
  // ("ana..b", "@.example") and spaces are refused, while plus, dash and underscore are accepted
  // in the name and one letter is enough after the last dot.
  const Case cases[] = {{"", "receiptEmail.emailNull"},
                        {"ana@example.com", ""},
                        {"ana.maria+tips@mail-1.example.co", ""},
                        {"a_b-c@x.y", ""},
                        {"ana@example", "receiptEmail.emailCheck"},
                        {"ana..b@example.com", "receiptEmail.emailCheck"},
                        {"ana@.example.com", "receiptEmail.emailCheck"},
                        {"ana example@x.com", "receiptEmail.emailCheck"},
                        {"@x.com", "receiptEmail.emailCheck"}};
  for (const Case& c : cases)
    EXPECT_EQ(SecondaryScreenReceiptController::emailCheck(c.text), c.check) << c.text;
}

}  // namespace
}  // namespace kelth::display
