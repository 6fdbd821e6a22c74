// The presentation display in its real window, as its host runs it: pages
// switched by route name and fed deliveries through the host, its dialog
// host's number popup answered by taps, and screenshots of each page.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <optional>

#include "app/presentation_display_host.h"
#include "core/record.h"
#include "payments/secondary_screen/secondary_screen_payment_service.h"
#include "payments/terminal/terminal_transport.h"
#include "records/wire/secondary_screen_payment_data.h"
#include "standin/dejavoo_terminal.h"
#include "standin/pax_terminal.h"
#include "core/settings/local_storage.h"
#include "core/settings/sp_util.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/display/number_popup.h"
#include "support/wait_for.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;
using testing::WindowTestBed;

QVariantMap shownMap(const char* json) { return QJsonDocument::fromJson(json).object().toVariantMap(); }

// The amounts agree with each other: 25 + 10.5 gives the subtotal 35.5, and adding tax 3.02,
// service charge 2 and tip 4 gives 44.52. Leaving out the seat, the list holds ten entries: two
// dishes, a note, three modifiers, a special request, a combo part, a promotion and a discount.
// That matches the ten rows the tests wait for, so adding an entry here means changing those
// counts too.
const char* kShownOrder = R"({"themeColor":"#2E4371","adImageUrls":["qrc:/assets/kiosk/start_1.png"],
  "order":{"id":"o1","subtotalAmount":35.5,"taxList":[{"name":"Sales Tax","amount":3.02}],
   "serviceChargeAmount":2,"tipsAmount":4,"totalAmount":44.52,
   "seatList":[{"seat":1,"detailsList":[
     {"id":"a","quantity":2,"displayName":"Lantern Noodle Soup","subtotalAmount":25,"note":"no cilantro","notePrice":0.5,
      "modifierList":[{"id":"m","displayName":"Extra Egg","specialRequestList":[{"id":"r","displayName":"Soft"}]}],
      "promotionList":[{"name":"Lunch","amount":2}]},
     {"id":"b","quantity":1,"displayName":"Harbor Combo","subtotalAmount":10.5,
      "comboDetailsList":[{"id":"c","displayName":"Spring Rolls",
        "modifierList":[{"id":"c3","displayName":"Sweet Chili","orderIndex":3},{"id":"c1","displayName":"Lime","orderIndex":1}]}],
      "discountList":[{"name":"Staff","amount":1}]}]}]}})";

struct DisplayBed {
  // The stored phone and the fixed clock are both set before open(), so the first page already
  // sees them. An empty phone leaves the store untouched, which is how a test gets the default
  // number. The result is kept in a field because a constructor cannot use ASSERT; each test
  // checks it first.
  explicit DisplayBed(QString phone = {}) {
    // The POS window's own store, which the display reads through its handle.
    if (!phone.isEmpty()) bed.shell().bed.storage->setSupportPhone(phone.toStdString());
    bed.shell().now = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 0));
    opened = bed.open();
  }
  SecondaryDisplayRouter& router() { return bed.display()->router(); }
  // The route is chosen before the data is set, so the delivery meets the page it is meant for.
  // The short settle lets bindings run, but a page that loads slowly still needs a waitFor
  // afterwards.
  void show(const char* route, const QVariant& data) {
    router().navigate(route);
    router().setData(data);
    bed.settle(50);
  }

  QTemporaryDir folder;
  WindowTestBed bed{WindowTestBed::Front::PresentationDisplay};
  bool opened = false;
};

TEST(PresentationDisplayWindow, TheAdvertisingPageTurnsItsPicturesAndWaitsWhileDragged) {
  DisplayBed d;
  ASSERT_TRUE(d.opened);
  EXPECT_EQ(d.bed.window().size(), PresentationDisplayHost::kDesignSize);
  d.router().navigate("secondScreen");
  ASSERT_TRUE(d.bed.waitFor("SecondaryScreenPage"));
  EXPECT_EQ(d.bed.find("adImages"), nullptr);  // blank before a list

  d.show("secondScreen", QVariantList{"qrc:/assets/kiosk/start_1.png"});
  ASSERT_TRUE(d.bed.waitFor("adBar"));
  // A single picture has nothing to turn to, so the bar appears without dots. The list of three
  // below must then give exactly three.
  EXPECT_TRUE(d.bed.findAll("adDot_").isEmpty());

  d.router().setData(QVariantList{"qrc:/assets/kiosk/start_1.png", "qrc:/assets/kiosk/start_2.png",
                                  "qrc:/assets/kiosk/banner_1.png"});
  ASSERT_TRUE(d.bed.waitFor([&] { return d.bed.findAll("adDot_").size() == 3; }));
  QQuickItem* ads = d.bed.find("adImages");
  ASSERT_TRUE(ads);
  d.bed.shoot("presentation_display_ad_page");
  // A picture stays for three seconds. The first advance moves index 0 to 1; the next six seconds
  // are two more turns, 1 to 2 and 2 back to 0. With another number of pictures in the list the
  // final index would differ.
  d.bed.advance(milliseconds(3000));
  EXPECT_EQ(ads->property("currentIndex").toInt(), 1);
  d.bed.advance(milliseconds(6000));
  EXPECT_EQ(ads->property("currentIndex").toInt(), 0);  // wrapped
}

TEST(PresentationDisplayWindow, TheInsertCardPageFollowsItsDeliveries) {
  DisplayBed d;
  ASSERT_TRUE(d.opened);
  // A list is not the map this page reads, so the page itself loads but its header stays away. The
  // same rule is checked at the end with a string, which must also remove content already shown.
  d.show("swipeCard", QVariantList{});
  ASSERT_TRUE(d.bed.waitFor("SecondaryScreenSwipeAlertPage"));
  EXPECT_EQ(d.bed.find("secondaryScreenSecondaryHeader"), nullptr);

  d.router().setData(shownMap(R"({"hasSecondaryScreen":true})"));
  ASSERT_TRUE(d.bed.waitFor("swipeCardGlyph"));
  EXPECT_EQ(d.bed.textsOf("secondaryScreenSecondaryHeader"), "Credit Card");
  // This delivery carries no themeColor, so the glyph has the fallback colour. The next delivery
  // names one, and the glyph must follow it.
  EXPECT_EQ(d.bed.find("swipeCardGlyph")->property("color").value<QColor>(), QColor::fromRgba(0xFF6CBEBF));

  d.router().setData(shownMap(R"({"themeColor":"#89B333"})"));
  // The glyph is looked up afresh on each poll and checked for null, since a new delivery may
  // rebuild the page and a pointer taken earlier could then dangle.
  ASSERT_TRUE(d.bed.waitFor([&] {
    QQuickItem* glyph = d.bed.find("swipeCardGlyph");
    return glyph && glyph->property("color").value<QColor>() == QColor::fromRgba(0xFF89B333);
  }));
  d.bed.shoot("presentation_display_insert_card_page");

  d.router().setData(QString("later"));
  ASSERT_TRUE(d.bed.waitGone("swipeCardGlyph"));
  EXPECT_EQ(d.bed.find("secondaryScreenSecondaryHeader"), nullptr);
}

TEST(PresentationDisplayWindow, TheOrderPageShowsTheOrderTheClockAndTheStoredSupportNumber) {
  DisplayBed d("(555) 010-7788");
  ASSERT_TRUE(d.opened);
  // A string carries no order, so only the footer comes up. Header and preview must wait for a
  // readable map.
  d.show("order", QString("nothing yet"));
  ASSERT_TRUE(d.bed.waitFor("secondaryScreenFooter"));
  EXPECT_EQ(d.bed.find("secondaryScreenHeader"), nullptr);
  EXPECT_EQ(d.bed.find("orderPreview"), nullptr);

  d.router().setData(shownMap(kShownOrder));
  ASSERT_TRUE(d.bed.waitFor("orderPreview"));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.bed.findAll("orderRow_").size() == 10; }));
  // The bed's clock was set to 14:05 on 7 March 2025, a Friday, which gives this text in
  // twelve-hour form.
  EXPECT_EQ(d.bed.textsOf("secondaryScreenClock"), "03/07 Fri 2:05 PM");
  EXPECT_EQ(d.bed.textsOf("footerSupportPhone"), "(555) 010-7788");
  EXPECT_TRUE(d.bed.textsOf("orderCalculation").contains("$44.52"));
  d.bed.settle(400);  // the 200 ms theme animation and the pictures' loading
  d.bed.shoot("presentation_display_order_page");

  // A map it cannot read leaves the order as it was.
  d.router().setData(shownMap(R"({"order":{"id":5}})"));
  // Nothing is expected to change here, so there is no condition to poll for. A fixed settle gives
  // a wrong update the time to show itself before the old order is checked.
  d.bed.settle(50);
  EXPECT_TRUE(d.bed.find("orderPreview"));
  EXPECT_TRUE(d.bed.textsOf("orderCalculation").contains("$44.52"));

  // The clock turns with the minute.
  d.bed.shell().now = QDateTime(QDate(2025, 3, 7), QTime(14, 6, 0));
  // Setting the clock alone does not redraw the text; a timer has to fire and read it again. One
  // second of timer time is enough for that.
  d.bed.advance(milliseconds(1000));
  EXPECT_EQ(d.bed.textsOf("secondaryScreenClock"), "03/07 Fri 2:06 PM");
}

TEST(PresentationDisplayWindow, TheFooterShowsTheCompiledNumberWithoutAStoredOne) {
  DisplayBed d;
  ASSERT_TRUE(d.opened);
  // An empty map is still a readable record, unlike the string in the test before, so the column
  // heads are drawn even though there is nothing to list.
  d.show("order", shownMap(R"({})"));
  ASSERT_TRUE(d.bed.waitFor("footerSupportPhone"));
  EXPECT_EQ(d.bed.textsOf("footerSupportPhone"), LocalStorage::kDefaultSupportPhone);
  // A record without an order: the heads, no lines, no totals.
  EXPECT_TRUE(d.bed.find("orderHeads"));
  EXPECT_TRUE(d.bed.findAll("orderRow_").isEmpty());
  EXPECT_EQ(d.bed.find("orderCalculation"), nullptr);
}

TEST(PresentationDisplayWindow, TheNumberPopupOpensOnTheWindowsDialogHostAndAnswersItsKeys) {
  DisplayBed d;
  ASSERT_TRUE(d.opened);
  DialogService* dialogs = d.bed.display()->dialogs();
  ASSERT_TRUE(dialogs);
  std::optional<NumberPopupAnswer> answer;
  // The coroutine reaches its captures through this lambda object, so the lambda, the dialog
  // service and the answer must outlive every popup opened with it. A QCoro task starts running at
  // the call and goes on until its first real wait, so the popup request is made before open()
  // returns.
  auto open = [&](QString title, QString kind, QVariant start) -> QCoro::Task<void> {
    answer = co_await openNumberInputPopup(*dialogs, std::move(title), std::move(kind), std::move(start),
                                           QColor::fromRgba(0xFF2E4371), QColor::fromRgba(0xFFCBCFDB));
  };
  QCoro::Task<void> tip = open("Tips", "money", 0.0);
  ASSERT_TRUE(d.bed.waitFor("SecondaryScreenNumberInputPopup"));
  // Money is typed as cents. The keys 1, 2, 3 and 00 give 12300, that is $123.00; backspace takes
  // off one digit and leaves 1230, shown as $12.30 and answered as 12.3.
  for (const char* key : {"numberKey_1", "numberKey_2", "numberKey_3", "numberKey_00", "numberKey_backspace"})
    ASSERT_TRUE(d.bed.tap(key)) << key;
  EXPECT_EQ(d.bed.textsOf("numberPopupText"), "$12.30");
  d.bed.shoot("presentation_display_number_popup");
  ASSERT_TRUE(d.bed.tap("numberPopupConfirm"));
  ASSERT_TRUE(d.bed.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->value.has_value());
  EXPECT_DOUBLE_EQ(answer->value->toDouble(), 12.3);

  // Without the reset the wait below would succeed at once on the previous popup's answer.
  answer.reset();
  QCoro::Task<void> phone = open("Phone Number", "phone", QVariant());
  ASSERT_TRUE(d.bed.waitFor("SecondaryScreenNumberInputPopup"));
  ASSERT_TRUE(d.bed.tap("numberKey_5"));
  // Closing gives back the start value and drops what was typed. This popup started with an
  // invalid QVariant, so the answer arrives without a value, and the 5 is lost.
  ASSERT_TRUE(d.bed.tap("numberPopupClose"));
  ASSERT_TRUE(d.bed.waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->value.has_value());  // no start value: nothing
  ASSERT_TRUE(d.bed.waitGone("SecondaryScreenNumberInputPopup"));

  answer.reset();
  QCoro::Task<void> wrong = open("Amount", "double", QVariant());
  // There is no wait here on purpose: the refusal comes before any dialog opens, so the coroutine
  // has finished by the time open() returns.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->error, "Wrong initValue type");
  EXPECT_EQ(d.bed.find("SecondaryScreenNumberInputPopup"), nullptr);
}

TEST(PresentationDisplayWindow, PagesAt1024x768InSpanish) {
  DisplayBed d;
  ASSERT_TRUE(d.opened);
  // Language and size are changed before the first route is shown, so the pages are laid out under
  // both from the start. The total must keep its dollar format in Spanish.
  d.bed.shell().context->i18n().load("es-MX");
  d.bed.window().resize(1024, 768);
  d.show("order", shownMap(kShownOrder));
  ASSERT_TRUE(d.bed.waitFor([&] { return d.bed.findAll("orderRow_").size() == 10; }));
  EXPECT_TRUE(d.bed.textsOf("orderCalculation").contains("$44.52"));
  d.bed.shoot("presentation_display_order_page_1024_es");
  d.show("swipeCard", shownMap(R"({"themeColor":"#E592A8"})"));
  ASSERT_TRUE(d.bed.waitFor("swipeCardGlyph"));
  d.bed.shoot("presentation_display_insert_card_page_1024_es");
  d.show("secondScreen", QVariantList{"qrc:/assets/kiosk/start_2.png", "qrc:/assets/kiosk/start_1.png"});
  ASSERT_TRUE(d.bed.waitFor("adDot_1"));
  d.bed.shoot("presentation_display_ad_page_1024_es");
}

// The total 11.18 already holds the surcharge: 10 + 0.88 + 0.3. The order id is longer than the 32
// characters the terminal gets as its reference, so the test can tell the cut reference from the
// full invoiceId sent to the server.
const char* kCardDelivery = R"({"themeColor":"#2E4371","ccSurcharge":0.3,"requireCCSurcharge":true,
  "terminalName":"Display 1","posId":"pos-9","serverIp":"127.0.0.1","versionNumber":"4.2.0","companyId":"co-1",
  "branchId":"br-2","terminalType":"pax","terminalIp":"127.0.0.1","hardwareSerialNumber":"HSN-5",
  "requiredSignature":false,"staffId":17,"tipsSetting":[{"percentage":15,"index":0}],
  "order":{"id":"0123456789abcdef0123456789ABCDEF-tail","subtotalAmount":10,"totalTaxAmount":0.88,
   "tipsAmount":0,"totalAmount":11.18,"tableName":"T4","numOfGuest":2}})";

// The card road the card page will drive, reached from a delivery through
// the host: the terminals and the local server are the stand-ins.
TEST(PresentationDisplayWindow, ACreditCardDeliveryChargesTheTerminalThroughTheHost) {
  QTemporaryDir dir;
  const auto certificate = standin::makeTerminalCertificate(dir.path());
  standin::PaxTerminal pax(certificate.certificate, certificate.key);
  standin::DejavooTerminal dejavoo;
  ASSERT_TRUE(pax.listen());
  ASSERT_TRUE(dejavoo.listen());
  WindowTestBed bed{WindowTestBed::Front::PresentationDisplay};
  auto& server = bed.shell().bed.server;
  // The stand-in records a transaction only for an order it holds; this one lives on the delivery.
  server.replyWith("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object()));
  qputenv("KELTH_PAX_PORT", QByteArray::number(pax.port()));
  qputenv("KELTH_DEJAVOO_PORT", QByteArray::number(dejavoo.port()));
  qputenv("KELTH_ENDPOINT_PORT", QByteArray::number(server.port()));
  const bool opened = bed.open();
  qunsetenv("KELTH_PAX_PORT");
  qunsetenv("KELTH_DEJAVOO_PORT");
  qunsetenv("KELTH_ENDPOINT_PORT");
  ASSERT_TRUE(opened);
  const auto storage = bed.shell().bed.storage;
  const std::string deviceId = storage->deviceId();

  SecondaryDisplayRouter& router = bed.display()->router();
  router.navigate("creditCard");
  router.setData(shownMap(kCardDelivery));
  ASSERT_TRUE(bed.waitFor("SecondaryScreenCreditCardPage"));
  // The record is built from what the router holds, not from the literal above, so a field lost on
  // the way through the router would show up in the payment.
  const QByteArray delivered = QJsonDocument(QJsonObject::fromVariantMap(router.data().toMap())).toJson();
  auto data = fromJsonText<SecondaryScreenPaymentData>(delivered.toStdString());
  const SecondaryScreenPaymentService* road = bed.display()->payments();
  ASSERT_TRUE(road);

  const PaymentProcessResult paid = testing::waitFor(road->makeCreditCardPayment(data, 2.0));
  ASSERT_TRUE(paid.isSuccess) << paid.message.value_or("");
  ASSERT_EQ(pax.transactions().size(), 1u);
  // The sale is the order's total as delivered, 11.18 or 1118 cents, with no second surcharge on
  // top. The tip of 2.0 travels apart from it as 200 cents.
  EXPECT_EQ(pax.transactions()[0].amountCents, 1118);
  EXPECT_EQ(pax.transactions()[0].tipCents, 200);
  // Pinned in the POS window's own store, beside its other keys.
  EXPECT_EQ(TerminalPins(storage).pinFor("127.0.0.1"),
            certificate.certificate.digest(QCryptographicHash::Sha256).toHex().toStdString());
  EXPECT_EQ(storage->deviceId(), deviceId);
  EXPECT_TRUE(testing::waitFor(road->completeCreditCardPayment(data, *paid.data, std::nullopt)));
  const auto posts = server.requestsTo("POST", "/v2/payment/credit-card");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].header("pos_id"), "pos-9");
  EXPECT_EQ(posts[0].json()["invoiceId"], "0123456789abcdef0123456789ABCDEF-tail");

  // Dejavoo, with its pause on the window's timers.
  data.terminalType = "dejavoo";
  std::optional<PaymentProcessResult> second;
  // The lambda captures the record by reference, so the new terminal type is seen and the record
  // must stay alive until the charge has ended.
  auto charge = [&]() -> QCoro::Task<void> { second = co_await road->makeCreditCardPayment(data, 0.0); };
  QCoro::Task<void> running = charge();
  // Small steps: the look-up's 30 s time-out is on the same timers.
  ASSERT_TRUE(bed.waitFor([&] {
    // Time moves by 100 ms per poll only until the second request has arrived. After that it
    // stands still, so the answer can come over the socket without the time-out running down.
    if (dejavoo.requests().size() < 2) bed.advance(std::chrono::milliseconds(100));
    return second.has_value();
  }));
  EXPECT_TRUE(second->isSuccess) << second->message.value_or("");
  // The terminal counts the charge under the first 32 characters of the order id, without the
  // tail.
  EXPECT_EQ(dejavoo.chargesFor("0123456789abcdef0123456789ABCDEF"), 1);

  road->cancelPayment(data);
  ASSERT_TRUE(bed.waitFor([&] { return !server.requestsTo("POST", "/v2/notification").empty(); }));
  // Log lines reach the server on their own, after the call that wrote them, so they are polled
  // for. Each body is one JSON string, opening with the terminal name and version from the
  // delivery.
  EXPECT_TRUE(bed.waitFor([&] {
    for (const auto& r : server.requestsTo("POST", "/api/log/info"))
      if (r.json().get<std::string>().find("T(Display 1), V(4.2.0), Secondary Screen: complete credit card payment true") !=
          std::string::npos)
        return true;
    return false;
  }));
}

}  // namespace
}  // namespace kelth::display
