// The table-side member page, receipt pages and thank-you page in the real
// window against the stand-ins: the member page's modes, sign-in and join
// by taps and typing; the receipt choice, the phone and e-mail entries with
// their checks, clear and done, the thanks and its return home; screenshots
// of each at the design size and at 1024x768, in English and Chinese.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>

#include "records/order/order.h"
#include "records/settings/tablet_order_setting.h"
#include "records/wire/create_order_request.h"
#include "services/holders/holders.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "standin/cloud_standin.h"
#include "standin/ereceipt_standin.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/i18n.h"
#include "ui/controls/navigator.h"
#include "ui/controls/scale.h"
#include "ui/tablet/member_join_page.h"
#include "ui/tablet/receipt_pages.h"
#include "ui/tablet/tablet_routes.h"
#include "ui/tablet/tablet_shell.h"
#include "tests/ui/support/pos_shell_support.h"
#include "tests/ui/support/window_test_bed.h"

namespace kelth::tablet_receipt_window_tests {
namespace {

using namespace std::chrono_literals;
using testing::WindowTestBed;

struct TabletReceiptWindow : ::testing::Test {
  void SetUp() override {
    ASSERT_NE(cloud.listen(), 0);
    cloud.seedSample();
    qputenv("KELTH_BACKOFFICE_BASE_URL", cloud.baseUrl().toUtf8());
    ASSERT_NE(receipts.start(), 0);
    const QByteArray base = QByteArray::fromStdString(receipts.baseUrl());
    for (const char* variable : {"KELTH_RECEIPT_CODE_URL", "KELTH_NOTIFICATION_URL"}) qputenv(variable, base);
    // Names under .invalid are reserved and never resolve, so this address cannot reach a real
    // site.
    qputenv("KELTH_RECEIPT_SITE_URL", "https://receipts.kelthpos.invalid");
    // Put into the server's table before loadStore() below, so that the load finds the options.
    Json options = Json::array({{{"receiptOption", 1}}, {{"receiptOption", 2}}, {{"receiptOption", 0}}});
    bed.shell().bed.server.store().table("data")["selfOrderSetting"]["receiptOptions"] = options;
    bed.shell().bed.storage->setCompanyId("c-1001");
    bed.shell().loadStore();
    ASSERT_TRUE(bed.open());
    Holders& holders = *bed.shell().context->holders();
    // Only the mode is changed on a copy of the current setting; the other fields go back as they
    // were.
    TabletOrderSetting s = holders.tabletOrderMode.value();
    s.mode = "selfOrder";
    holders.tabletOrderMode.set(s);
  }
  void TearDown() override {
    // Environment variables belong to the whole process, so without this they would carry over
    // into tests that run later in the same binary.
    for (const char* variable : {"KELTH_BACKOFFICE_BASE_URL", "KELTH_RECEIPT_CODE_URL", "KELTH_NOTIFICATION_URL",
                                 "KELTH_RECEIPT_SITE_URL"})
      qunsetenv(variable);
  }
  Navigator& nav() { return bed.tablet()->navigator(); }
  // The paid order the card page leaves behind.
  void paidOrder() {
    // The order is really created through the order service, so it has a server id, but no payment
    // is run. The number 27 and the total 18.5 are filled in by hand, and the pages show them as
    // "Order #27" and "18.50".
    CreateOrderRequest r;
    r.orderType = "to go";
    const auto order = testing::runTask(bed.shell().context->orderServiceProvider()->createOrder(r));
    ASSERT_TRUE(order);
    orderId = order->id;
    // Number and total are set on a copy, which is then made the current order.
    auto paid = std::make_shared<Order>(*order);
    paid->orderNumber = "27";
    paid->totalAmount = 18.5;
    bed.shell().context->currentOrder()->set(paid);
  }
  void openReceipt() {
    // Replacing the whole stack puts the receipt page at the root, whatever page the caller was
    // on. The wait also covers the page transition, since a tap during it could miss its target.
    nav().replaceAll("/receipt");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/receipt" && !bed.pageMoving(); }));
    ASSERT_TRUE(bed.waitFor("receiptChoice_none"));
  }
  void openMember() {
    // The start page goes in first, so the member page lies over it as a pushed page.
    nav().replaceAll("/start-order");
    ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && !bed.pageMoving(); }));
    nav().push("/member-join", QVariant::fromValue(tablet::MemberJoinCreateController::page(*bed.tablet(), "to go")));
    ASSERT_TRUE(bed.waitForPage("MemberJoinCreate"));
    bed.settle(100);
  }
  // The given name belongs to the outer field; the keys have to go to the text input nested below
  // it.
  bool typeIn(const char* field, const QString& keys) { return bed.typeInto(WindowTestBed::below(bed.find(field), "inputTextFieldInput"), keys); }
  QString fieldText(const char* field) {
    // A field that cannot be found reads as empty text, the same as a field with nothing in it.
    QQuickItem* input = WindowTestBed::below(bed.find(field), "inputTextFieldInput");
    return input ? input->property("text").toString() : QString();
  }
  bool shown(const char* name) {
    // A missing item and a hidden one both give false, so a wait for !shown() ends in either case.
    QQuickItem* item = bed.find(name);
    return item && item->isVisible();
  }
  QString tr(const char* key) { return bed.shell().context->i18n().tr(QString::fromLatin1(key)); }
  QString toast() {
    auto& d = bed.shell().context->dialogs();
    // The text counts only while the toast is visible, so an empty result means that no toast is
    // showing.
    return d.toastVisible() ? d.toastText() : QString();
  }
  void expectNoWarnings() { EXPECT_TRUE(bed.warnings().isEmpty()) << bed.warnings().join("\n").toStdString(); }

  standin::CloudStandin cloud;
  standin::EReceiptStandin receipts;
  WindowTestBed bed{WindowTestBed::Front::Tablet};
  std::string orderId;
};

TEST_F(TabletReceiptWindow, APhoneReceiptIsCheckedSentAndThankedThenTheThanksGoesHome) {
  paidOrder();
  openReceipt();
  EXPECT_EQ(bed.textsOf("receiptOrderNumber"), "Order #27");
  EXPECT_TRUE(bed.textsOf("receiptBill").contains("18.50"));
  for (const char* kind : {"text", "email", "print", "none"}) EXPECT_TRUE(shown((std::string("receiptChoice_") + kind).c_str())) << kind;

  ASSERT_TRUE(bed.tap("receiptChoice_text"));
  ASSERT_TRUE(bed.waitForPage("ReceiptTextPage"));
  // Nine digits are one short. The field groups them as three, three and the rest, and Done then
  // answers with the phone check instead of moving on.
  ASSERT_TRUE(typeIn("receiptEntryField", "555123456"));
  EXPECT_EQ(fieldText("receiptEntryField"), "555-123-456");
  // The footer steps aside while the keyboard covers the screen.
  auto* entry = nav().top<tablet::ReceiptEntryController>();
  ASSERT_TRUE(entry);
  entry->keyboard()->setShown(true);
  ASSERT_TRUE(bed.waitFor([&] { return !shown("receiptEntryDone"); }));
  entry->keyboard()->setShown(false);
  ASSERT_TRUE(bed.waitFor([&] { return shown("receiptEntryDone"); }));
  ASSERT_TRUE(bed.tap("receiptEntryDone"));
  ASSERT_TRUE(bed.waitFor([&] { return shown("receiptEntryError"); }));
  EXPECT_EQ(bed.textsOf("receiptEntryError"), tr("kiosk.receiptText.phoneCheck"));
  // Clear has to remove the error as well as the text, so the second attempt starts from a clean
  // field.
  ASSERT_TRUE(bed.tap("receiptEntryClear"));
  ASSERT_TRUE(bed.waitFor([&] { return !shown("receiptEntryError") && fieldText("receiptEntryField").isEmpty(); }));
  ASSERT_TRUE(typeIn("receiptEntryField", "5551234567"));
  EXPECT_EQ(fieldText("receiptEntryField"), "555-123-4567");
  ASSERT_TRUE(bed.tap("receiptEntryDone"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
  // The phone entry page is no longer in the stack: the thanks took its place, with only the
  // choice left below.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/receipt", "/order-complete"}));
  EXPECT_TRUE(bed.textsOf("orderCompleteReceiptLine").contains("555-123-4567"));
  EXPECT_EQ(bed.textsOf("orderCompleteNumber"), "Order #27");
  EXPECT_TRUE(shown("orderCompleteSmile"));
  // The message goes 3 seconds after the code; the thanks goes home at 5.
  bed.advance(3100ms);
  ASSERT_TRUE(bed.waitFor([&] { return !receipts.textMessages().empty(); }));
  // The message carries the bare digits, although the field showed them with dashes.
  EXPECT_NE(receipts.textMessages().front().dump().find("5551234567"), std::string::npos);
  // Together with the 3100 ms before it, this makes 5100 ms on the thanks page, just past its 5
  // seconds.
  bed.advance(2000ms);
  // A depth of 1 shows that the receipt pages were dropped on the way home and not left under the
  // start page.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/start-order" && nav().depth() == 1 && !bed.pageMoving(); }));
  expectNoWarnings();
}

TEST_F(TabletReceiptWindow, AnEmailReceiptStaysUnderTheThanksAndCancelReturnsToTheChoice) {
  paidOrder();
  openReceipt();
  ASSERT_TRUE(bed.tap("receiptChoice_email"));
  ASSERT_TRUE(bed.waitForPage("ReceiptEmailPage"));
  ASSERT_TRUE(bed.tap("receiptEntryCancel"));
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/receipt" && !bed.pageMoving(); }));
  ASSERT_TRUE(bed.tap("receiptChoice_email"));
  ASSERT_TRUE(bed.waitForPage("ReceiptEmailPage"));
  ASSERT_TRUE(typeIn("receiptEntryField", "dana@example"));
  ASSERT_TRUE(bed.tap("receiptEntryDone"));
  // Waiting for the text itself, not just for a visible error, covers both the appearance and the
  // wording.
  ASSERT_TRUE(bed.waitFor([&] { return bed.textsOf("receiptEntryError") == tr("receiptEmail.emailCheck"); }));
  ASSERT_TRUE(bed.tap("receiptEntryClear"));
  ASSERT_TRUE(bed.waitFor([&] { return fieldText("receiptEntryField").isEmpty(); }));
  ASSERT_TRUE(typeIn("receiptEntryField", "dana@example.com"));
  ASSERT_TRUE(bed.tap("receiptEntryDone"));
  bed.advance(300ms);
  ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
  // Unlike the phone entry, the e-mail page stays in the stack between the choice and the thanks.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/receipt", "/receiptemail", "/order-complete"}));
  EXPECT_TRUE(bed.textsOf("orderCompleteReceiptLine").contains("dana@example.com"));
  expectNoWarnings();
}

TEST_F(TabletReceiptWindow, TheMemberPageSwitchesModesSignsInAndJoinsByTaps) {
  openMember();
  EXPECT_TRUE(shown("memberFirstName"));
  EXPECT_TRUE(shown("memberEmail"));
  // The page opens in join mode with nothing typed, so the main button stops at the missing phone
  // number.
  ASSERT_TRUE(bed.tap("memberJoinMain"));
  ASSERT_TRUE(bed.waitFor([&] { return shown("memberPhoneError"); }));
  EXPECT_EQ(bed.textsOf("memberPhoneError"), tr("kiosk.memberJoinCreate.phoneNumberNotNull"));
  // The same control switches both ways; sign-in mode hides the name and e-mail fields and changes
  // the title.
  ASSERT_TRUE(bed.tap("memberJoinMode"));
  ASSERT_TRUE(bed.waitFor([&] { return !shown("memberFirstName") && !shown("memberEmail"); }));
  EXPECT_EQ(bed.textsOf("memberJoinTitle"), tr("kiosk.memberJoin.title"));

  // Nobody has this number: the centred toast, the page stays.
  ASSERT_TRUE(typeIn("memberPhone", "5550000000"));
  EXPECT_EQ(fieldText("memberPhone"), "555-000-0000");
  ASSERT_TRUE(bed.tap("memberJoinMain"));
  ASSERT_TRUE(bed.waitFor([&] { return toast() == "Phone number not found"; }));
  EXPECT_EQ(bed.topPage(), "MemberJoinCreate");

  // Back to join once the toast went: a new member, then the menu.
  bed.advance(3100ms);
  ASSERT_TRUE(bed.waitFor([&] { return toast().isEmpty(); }));
  ASSERT_TRUE(bed.tap("memberJoinMode"));
  ASSERT_TRUE(bed.waitFor([&] { return shown("memberFirstName"); }));
  // The phone number is not typed again. The one entered in sign-in mode stays in its field across
  // the switch, as customer_phone in the order request shows.
  ASSERT_TRUE(typeIn("memberFirstName", "Ana"));
  ASSERT_TRUE(typeIn("memberLastName", "Ruiz"));
  bed.advance(600ms);
  ASSERT_TRUE(bed.tap("memberJoinMain"));
  // Joining, creating the order and opening the menu all lie behind this one tap, so the wait gets
  // a longer limit.
  ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/menu" && !bed.pageMoving(); }, 10000));
  const auto posts = bed.shell().bed.server.requestsTo("POST", "/api/order");
  ASSERT_FALSE(posts.empty());
  // First and last name travel as one value joined by a space, and the phone number goes without
  // its dashes.
  EXPECT_EQ(posts.back().queryValue("customer_name"), "Ana Ruiz");
  EXPECT_EQ(posts.back().queryValue("customer_phone"), "5550000000");
  // The new member is also kept in the holder, with an id, for the pages that follow.
  EXPECT_TRUE(bed.shell().context->holders()->member.value().customerID);
  expectNoWarnings();
}

// Two languages at two sizes make four rounds of seven pictures, 28 in all. One paid order serves
// every round, and each round starts by replacing the page stack, so it does not matter that the
// previous one ended on the thanks page.
TEST_F(TabletReceiptWindow, Screenshots) {
  paidOrder();
  for (const char* language : {"en_US", "zh-Hant"}) {
    for (const QSize size : {Scale::kStaffPosSize, QSize(1024, 768)}) {
      // Gives tags such as "en_US_1024x768", which keep the pictures of the rounds apart.
      const QString tag = QString("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
      bed.shell().context->i18n().load(language);
      bed.window().resize(size);
      openMember();
      bed.settle(1700);
      bed.shoot("tablet_MemberJoinCreate_" + tag);
      // Tapped with no phone number typed, so that the picture shows the page after its check.
      ASSERT_TRUE(bed.tap("memberJoinMain"));
      bed.settle(200);
      bed.shoot("tablet_MemberJoinCreateChecked_" + tag);
      ASSERT_TRUE(bed.tap("memberJoinMode"));
      bed.settle(200);
      bed.shoot("tablet_MemberJoinSignIn_" + tag);
      openReceipt();
      bed.settle(200);
      bed.shoot("tablet_ReceiptPage_" + tag);
      ASSERT_TRUE(bed.tap("receiptChoice_email"));
      ASSERT_TRUE(bed.waitForPage("ReceiptEmailPage"));
      // Done is tapped on the empty field on purpose, to take the picture after the entry has been
      // checked.
      ASSERT_TRUE(bed.tap("receiptEntryDone"));
      bed.settle(200);
      bed.shoot("tablet_ReceiptEmailPage_" + tag);
      nav().pop();
      ASSERT_TRUE(bed.waitFor([&] { return bed.route() == "/receipt" && !bed.pageMoving(); }));
      ASSERT_TRUE(bed.tap("receiptChoice_text"));
      ASSERT_TRUE(bed.waitForPage("ReceiptTextPage"));
      ASSERT_TRUE(typeIn("receiptEntryField", "5551234567"));
      bed.settle(200);
      bed.shoot("tablet_ReceiptTextPage_" + tag);
      ASSERT_TRUE(bed.tap("receiptEntryDone"));
      bed.advance(300ms);
      ASSERT_TRUE(bed.waitForPage("OrderCompletePage"));
      bed.settle(200);
      bed.shoot("tablet_OrderCompletePage_" + tag);
    }
  }
  expectNoWarnings();
}

}  // namespace
}  // namespace kelth::tablet_receipt_window_tests
