// The presentation display's card page on virtual time against the stand-in
// local server and PAX terminal: the tip step, the charge with its alerts
// and retries, the held approval of a refused record, and the signature.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <memory>

#include "core/record.h"
#include "payments/payment_terminal_test_support.h"
#include "payments/secondary_screen/secondary_screen_payment_service.h"
#include "records/order/order.h"
#include "core/settings/sp_util.h"
#include "tests/ui/support/pos_shell_support.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/keyboard_state.h"
#include "ui/display/credit_card_page.h"
#include "ui/display/display_services.h"

namespace kelth::display {
namespace {

using std::chrono::milliseconds;
using standin::TerminalMode;
using testing::waitUntil;

// A bed joins the page controller to a real payment service, and tests act on the controller as
// the guest would: deliver a map, choose a tip, pay, sign. The page moves through step 0 for the
// tip, 1 for the signature and 2 once the payment is recorded, skipping 1 when no signature is
// required. An approval stays with the page until the server has accepted its record, so a retry
// does not charge again. Page timers move only when a test advances them, while terminal and
// server answers are waited for in real time.
constexpr const char* kReference = "0123456789abcdef0123456789ABCDEF";

// The overrides are applied as a JSON merge patch: nested objects are merged field by field,
// arrays are replaced whole, and null removes a key. So {"order":{"totalAmount":20.004}} changes
// the total and keeps the order's id, tax and tip.
QVariantMap cardMap(const std::string& overrides = "{}") {
  Json base = Json::parse(R"({"themeColor":"#2E4371","ccSurcharge":0.3,"requireCCSurcharge":false,
    "terminalName":"Display 1","posId":"pos-9","serverIp":"127.0.0.1","versionNumber":"4.2.0","companyId":"co-1",
    "branchId":"br-2","terminalType":"pax","terminalIp":"127.0.0.1","hardwareSerialNumber":"HSN-5",
    "requiredSignature":false,"staffId":17,
    "tipsSetting":[{"percentage":15,"amount":1.5,"index":0},{"percentage":20,"amount":2,"index":1},{"amount":2,"index":2}],
    "order":{"id":"0123456789abcdef0123456789ABCDEF-tail","subtotalAmount":10,"totalTaxAmount":0.88,
     "tipsAmount":1.5,"totalAmount":11.18,"tableName":"T4","numOfGuest":2}})");
  base.merge_patch(Json::parse(overrides));
  return QJsonDocument::fromJson(QByteArray::fromStdString(base.dump())).object().toVariantMap();
}

// Two separate sets of timers are in use. The payment service runs on the terminal bed's, the page
// and the dialogs on the bed's own, so advancing five seconds for an alert does not use up a
// terminal time-out.
struct CardPageBed {
  CardPageBed() {
    // This is the standing answer to a payment record: accepted. A replyOnce set by a test takes
    // its place for one request each, after which this one applies again.
    server().replyWith("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object()));
    SecondaryScreenRoadDeps road;
    road.storage = terminals.http.storage;
    road.endpoint = Endpoint{};
    road.endpoint.port = server().port();
    road.ports.pax = terminals.pax.port();
    road.ports.dejavoo = terminals.dejavoo.port();
    road.timeouts = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::seconds(10)};
    road.timers = &terminals.timers;
    payments = std::make_unique<SecondaryScreenPaymentService>(road);
    services.payments = payments.get();
    services.log = SecondaryScreenLogService(road.endpoint);
    CreditCardPageDeps deps;
    deps.dialogs = &dialogs;
    deps.timers = &timers;
    deps.keyboard = &keyboard;
    deps.services = &services;
    // The clock is fixed so that the transaction time of an offline approval can be compared as
    // text.
    deps.clock = [] { return DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 2), QTime(18, 30, 5))); };
    page.attach(deps);
  }
  standin::LocalServer& server() { return terminals.http.server; }

  // The body dialogs open now whose file is `name`.
  std::vector<QVariantMap> open(const QString& name) const {
    std::vector<QVariantMap> out;
    for (const QVariant& d : dialogs.dialogs()) {
      const QVariantMap m = d.toMap();
      if (m.value("url").toString().endsWith(name + ".qml")) out.push_back(m);
    }
    return out;
  }
  // The page acts on a tap only after a short delay on its own timers. Advancing 300 ms lets it
  // pass, so on return the charge has begun and its insert-card alert is open.
  void pay() {
    page.payTap();
    timers.advance(milliseconds(300));
  }
  // Until no charge runs any more.
  bool settled() {
    // The insert-card alert stands for a running charge. Call this after pay(): before it no alert
    // is open and the wait would end at once.
    return waitUntil([&] { return open("CreditCardPageSwipeAlert").empty(); }, 10000);
  }
  // Refused posts and automatic retries count too, so one refused record adds two.
  std::size_t posts() const { return terminals.http.server.requestsTo("POST", "/v2/payment/credit-card").size(); }

  // Members are destroyed in reverse order, and the order here depends on it: the dialogs hold the
  // timers, and the page holds pointers to the dialogs, timers, keyboard and services. The page
  // comes last so that it goes first.
  testing::CardTerminalBed terminals;
  testing::VirtualTimers timers;
  DialogService dialogs{&timers};
  KeyboardState keyboard;
  std::unique_ptr<SecondaryScreenPaymentService> payments;
  DisplayServices services;
  SecondaryScreenCreditCardController page;
};

TEST(DisplayCardPage, OnlyAMapLoadsThePageAndEachDeliveryRestartsTheFlowAtTheTipStep) {
  CardPageBed b;
  b.page.deliver(QString("creditCard"));
  EXPECT_FALSE(b.page.loaded());
  EXPECT_EQ(b.page.titleKey(), "");
  EXPECT_FALSE(b.page.footerVisible());

  // With the terminal name "none" the payment is approved without a terminal, a quick way to reach
  // the signature step.
  b.page.deliver(cardMap(R"({"terminalName":"none","requiredSignature":true})"));
  ASSERT_TRUE(b.page.loaded());
  EXPECT_EQ(b.page.titleKey(), "Select Tip");
  EXPECT_EQ(b.page.primary(), QColor::fromRgba(0xFF2E4371));
  b.page.chooseTip(0);
  b.pay();
  ASSERT_TRUE(b.settled());
  ASSERT_EQ(b.page.step(), 1);
  EXPECT_EQ(b.page.titleKey(), "Signature");
  // The pad needs some ink first; otherwise finding it empty after the new delivery would prove
  // nothing.
  b.page.strokes()->beginStroke({10, 10});

  // New data on the signature step: the tip step again, nothing chosen, the pad empty.
  b.page.deliver(cardMap(R"({"terminalName":"none","requiredSignature":true})"));
  EXPECT_EQ(b.page.step(), 0);
  EXPECT_FALSE(b.page.tip().has_value());
  EXPECT_TRUE(b.page.strokes()->isEmpty());
  EXPECT_FALSE(b.page.paymentResponse().has_value());
  // A map that does not fit empties it.
  b.page.deliver(QVariantMap{{"terminalName", 5}});
  EXPECT_FALSE(b.page.loaded());
}

TEST(DisplayCardPage, TheTipStepMarksEveryPresetOfTheTipAndTakesOnlyACustomAmountAboveZero) {
  CardPageBed b;
  // The order's total 11.18 plus the surcharge 0.30 gives 11.48. The 1.5 of tipsAmount already on
  // the order is not added, and a chosen tip of 2.00 brings the total to 13.48.
  b.page.deliver(cardMap());
  // The surcharge is always added here, required or not.
  EXPECT_EQ(b.page.totalText(), "$11.48");
  // Marks are read as one list in preset order, so a single comparison covers the tiles that must
  // stay unmarked as well.
  auto marked = [&] {
    std::vector<bool> out;
    for (const QVariant& t : b.page.tipTiles()) out.push_back(t.toMap().value("marked").toBool());
    return out;
  };
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(b.page.tipTiles()[0].toMap().value("percent"), "15%");
  EXPECT_EQ(b.page.tipTiles()[2].toMap().value("percent"), "");
  b.page.chooseTip(1);
  EXPECT_EQ(marked(), (std::vector<bool>{false, true, true}));  // two presets of 2.00
  EXPECT_EQ(b.page.totalText(), "$13.48");

  struct Case {
    const char* what;
    QVariant answer;  // invalid: closed with nothing
    bool taken;
  };
  // The tip is 2.00 when the cases start, and the two that are not taken must leave it there. The
  // accepted case comes last because it replaces that tip.
  const Case cases[] = {{"closed with nothing", QVariant(), false},
                        {"the close icon's start value", 0.0, false},
                        {"5.00", 5.0, true}};
  for (const Case& c : cases) {
    // Quick taps open one popup.
    b.page.customTap();
    // The second tap falls 100 ms after the first, inside the delay, so the two must count as one.
    // The 300 ms after it let the popup open.
    b.timers.advance(milliseconds(100));
    b.page.customTap();
    b.timers.advance(milliseconds(300));
    const auto popups = b.open("SecondaryScreenNumberInputPopup");
    ASSERT_EQ(popups.size(), 1u) << c.what;
    b.dialogs.answer(popups[0].value("id").toInt(), c.answer);
    ASSERT_TRUE(waitUntil([&] { return b.open("SecondaryScreenNumberInputPopup").empty(); })) << c.what;
    // The popup closes before the page's waiting coroutine has necessarily taken the answer, so
    // the event loop gets a turn before the tip is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(b.page.customTipOn(), c.taken) << c.what;
    EXPECT_EQ(*b.page.tip(), c.taken ? 5.0 : 2.0) << c.what;
  }
  EXPECT_EQ(b.page.customText(), "$5.00");
  // A custom 5.00 equals none of the presets 1.50, 2.00 and 2.00, so the earlier marks go out.
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));

  b.page.noTip();
  // Declining a tip sets it to zero, which is a choice; a fresh delivery leaves the tip without a
  // value.
  EXPECT_EQ(*b.page.tip(), 0.0);
  EXPECT_FALSE(b.page.customTipOn());
  EXPECT_FALSE(b.page.customTip().has_value());
  EXPECT_EQ(b.page.customText(), "custom");
  EXPECT_EQ(marked(), (std::vector<bool>{false, false, false}));
}

TEST(DisplayCardPage, WithoutATerminalTheApprovalIsOfflineForTheRoundedTotalWithTheTip) {
  CardPageBed b;
  b.page.deliver(cardMap(R"({"terminalName":"none","requiredSignature":true,"order":{"totalAmount":20.004}})"));
  b.page.chooseTip(1);
  b.pay();
  ASSERT_TRUE(b.settled());
  ASSERT_EQ(b.page.step(), 1);
  const PaymentResponse& r = *b.page.paymentResponse();
  EXPECT_EQ(r.cardType, "Offline Payment");
  // The sum is 20.004 + 2 = 22.004, rounded to cents as 22.00. The surcharge of 0.3 is not part of
  // it, and the sale and total amounts both include the tip.
  EXPECT_EQ(r.saleAmount, 22.0);
  EXPECT_EQ(r.totalAmount, 22.0);
  EXPECT_EQ(r.tipAmount, 2.0);
  EXPECT_EQ(r.transactionTime, "2026-04-02T18:30:05.000");
  // No frame at all may reach the terminal, not even a greeting before the sale.
  EXPECT_TRUE(b.terminals.pax.frames().empty());
}

TEST(DisplayCardPage, ThreeDeclinesGiveTwoErrorAlertsForFiveSecondsThenOnlyTheLimitLine) {
  CardPageBed b;
  b.terminals.pax.setMode(TerminalMode::Decline);
  b.page.deliver(cardMap());
  for (int attempt = 1; attempt <= 3; ++attempt) {
    b.pay();
    // The insert-card alert is up while the terminal works; a tap beside it leaves it.
    const auto swipe = b.open("CreditCardPageSwipeAlert");
    ASSERT_EQ(swipe.size(), 1u) << attempt;
    EXPECT_EQ(swipe[0].value("properties").toMap().value("iconColor").value<QColor>(), QColor::fromRgba(0xFF2E4371));
    b.dialogs.barrierTapped(swipe[0].value("id").toInt());
    EXPECT_EQ(b.open("CreditCardPageSwipeAlert").size(), 1u);
    EXPECT_FALSE(b.dialogs.busyVisible());
    // Waiting here does not move the page's timers, so an error alert opened by the decline still
    // has its full five seconds ahead of it.
    ASSERT_TRUE(b.settled()) << attempt;
    EXPECT_EQ(b.page.step(), 0);
    EXPECT_EQ(b.page.retryCount(), attempt);
    const auto errors = b.open("SecondaryScreenCreditCardErrorAlert");
    // The third decline uses up the tries. The alert of the second has already timed out by now,
    // so an empty list means that no new one was opened.
    if (attempt == 3) {
      EXPECT_TRUE(errors.empty());
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << attempt;
    EXPECT_FALSE(errors[0].value("barrierDismissible").toBool());
    EXPECT_EQ(errors[0].value("properties").toMap().value("imageName"), "warning");
    EXPECT_FALSE(errors[0].value("properties").toMap().value("message").toString().isEmpty());
    // At 4.9 seconds the alert must still be up, and the last 100 ms bring it to exactly five,
    // when it goes.
    b.timers.advance(milliseconds(4900));
    EXPECT_EQ(b.open("SecondaryScreenCreditCardErrorAlert").size(), 1u);
    b.timers.advance(milliseconds(100));
    EXPECT_TRUE(b.open("SecondaryScreenCreditCardErrorAlert").empty());
  }
  EXPECT_TRUE(b.terminals.logged("info", "Credit card payment retry 1"));
  EXPECT_TRUE(b.terminals.logged("info", "Credit card payment retry 2"));
  EXPECT_TRUE(b.terminals.logged("info", "Credit card payment exceed retry limit"));
  // A declined charge leaves nothing to record, so the server hears nothing.
  EXPECT_EQ(b.posts(), 0u);
}

TEST(DisplayCardPage, TheRetryCountStartsAfreshWhenTheFooterShowsAgainAndTheKeyboardHidesIt) {
  CardPageBed b;
  b.terminals.pax.setMode(TerminalMode::Decline);
  b.page.deliver(cardMap());
  b.pay();
  ASSERT_TRUE(b.settled());
  ASSERT_EQ(b.page.retryCount(), 1);
  // Showing the keyboard hides the footer, and hiding it brings the footer back. That return sets
  // the count from 1 to 0, so the guest has the full number of tries again.
  b.keyboard.setShown(true);
  EXPECT_FALSE(b.page.footerVisible());
  b.keyboard.setShown(false);
  EXPECT_TRUE(b.page.footerVisible());
  EXPECT_EQ(b.page.retryCount(), 0);
}

TEST(DisplayCardPage, ARefusedRecordWithoutSignatureIsHeldAndTheNextPayRecordsItWithoutASecondSale) {
  CardPageBed b;
  b.page.deliver(cardMap(R"({"requiredSignature":false})"));
  // The post and its one retry are refused.
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object(), 400));
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object(), 400));
  b.pay();
  ASSERT_TRUE(b.settled());
  // The terminal did charge the card, once, though the page is back on the tip step. The approval
  // is therefore kept, both on the page and in the services' held store, for the next pay to use.
  ASSERT_EQ(b.terminals.pax.chargesFor(kReference), 1);
  EXPECT_EQ(b.posts(), 2u);
  EXPECT_EQ(b.page.step(), 0);
  ASSERT_TRUE(b.page.paymentResponse().has_value());
  EXPECT_EQ(b.services.held.size(), 1u);
  // The guest's one alert says so; no staff alert.
  const auto errors = b.open("SecondaryScreenCreditCardErrorAlert");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].value("properties").toMap().value("message"),
            SecondaryScreenCreditCardController::kNotRecordedKey);
  EXPECT_EQ(b.dialogs.alertCount(), 1);
  // One reconciliation line: the order, the amount, the reference, the last four digits only.
  ASSERT_TRUE(b.terminals.logged("error", "card approved but not recorded: order 0123456789abcdef0123456789ABCDEF-tail"));
  const auto lines = b.terminals.logLines("error");
  ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("not recorded") != std::string::npos; }),
            1);
  const std::string& card = b.page.paymentResponse()->cardNum.value();
  ASSERT_GE(card.size(), 4u);
  // Each line about the unrecorded approval must carry the last four digits after the word card.
  // The full number is looked for only when it is longer than four, since otherwise it would equal
  // those digits.
  for (const std::string& l : lines) {
    if (l.find("not recorded") == std::string::npos) continue;
    EXPECT_NE(l.find("card " + card.substr(card.size() - 4)), std::string::npos) << l;
    if (card.size() > 4) EXPECT_EQ(l.find(card), std::string::npos) << l;
    EXPECT_EQ(l.find("authCode"), std::string::npos) << l;
  }
  // Nothing of the held answer reaches the settings store.
  QFile store(b.terminals.http.storage->store().filePath());
  const QByteArray stored = store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
  EXPECT_FALSE(stored.contains(QByteArray::fromStdString(card)));
  if (const auto& auth = b.page.paymentResponse()->authCode) EXPECT_FALSE(stored.contains(QByteArray::fromStdString(*auth)));

  // The error alert's time is run out first, so the second pay starts with no dialog left over.
  b.timers.advance(CardErrorAlert::kShownFor);
  b.pay();
  ASSERT_TRUE(b.settled());
  // Two refused posts and one accepted make three. The terminal still knows a single sale, the
  // page goes straight to step 2 because no signature is required, and the held approval is let
  // go.
  EXPECT_EQ(b.posts(), 3u);
  EXPECT_EQ(b.page.step(), 2);
  EXPECT_EQ(b.terminals.pax.chargesFor(kReference), 1);
  EXPECT_EQ(b.terminals.pax.transactions().size(), 1u);
  EXPECT_EQ(b.services.held.size(), 0u);
}

TEST(DisplayCardPage, ADuplicateAnswerGoesOnToTheSignatureLikeAnApproval) {
  CardPageBed b;
  // The terminal reports this reference as already charged. The guest has paid, so the answer must
  // lead on to the signature and not to an error or another try.
  b.terminals.pax.setModeFor(kReference, TerminalMode::Duplicate);
  b.page.deliver(cardMap(R"({"requiredSignature":true})"));
  b.pay();
  ASSERT_TRUE(b.settled());
  EXPECT_EQ(b.page.step(), 1);
  EXPECT_TRUE(b.page.paymentResponse().has_value());
  EXPECT_TRUE(b.open("SecondaryScreenCreditCardErrorAlert").empty());
}

TEST(DisplayCardPage, TheSignatureIsRecordedAsABlackPngAndAFailedRecordKeepsTheStep) {
  CardPageBed b;
  b.page.deliver(cardMap(R"({"requiredSignature":true})"));
  b.pay();
  ASSERT_TRUE(b.settled());
  ASSERT_EQ(b.page.step(), 1);

  // An empty pad: the overlay at once, then the toast, and nothing sent.
  b.page.doneTap();
  // The overlay appears with the tap, before the delay has passed, while the check for an empty
  // pad comes after it.
  EXPECT_TRUE(b.dialogs.busyVisible());
  b.timers.advance(milliseconds(500));
  ASSERT_TRUE(waitUntil([&] { return b.dialogs.toastVisible(); }));
  EXPECT_EQ(b.dialogs.toastText(), "kiosk.signature.signName");
  EXPECT_EQ(b.dialogs.toastPosition(), DialogService::Position::Top);
  EXPECT_EQ(b.posts(), 0u);

  // Two strokes are drawn for the pixel checks below: one bends at (300, 250), the other runs
  // level from x 50 to 250 at y 300.
  b.page.strokes()->beginStroke({100, 100});
  b.page.strokes()->extendStroke({300, 250});
  b.page.strokes()->extendStroke({500, 120});
  b.page.strokes()->beginStroke({50, 300});
  b.page.strokes()->extendStroke({250, 300});
  // Refused twice (the post and its retry): the step and the drawing stay.
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object(), 500));
  b.server().replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json(Json::object(), 500));
  b.page.doneTap();
  b.timers.advance(milliseconds(200));
  b.page.doneTap();  // quick taps: one done
  b.timers.advance(milliseconds(500));
  // Both conditions are needed: the second post may have arrived while its answer is still on the
  // way, and the overlay goes only once the attempt has ended. A second done would add further
  // posts and break the count of three below.
  ASSERT_TRUE(waitUntil([&] { return b.posts() == 2u && !b.dialogs.busyVisible(); }));
  EXPECT_EQ(b.page.step(), 1);
  EXPECT_FALSE(b.page.strokes()->isEmpty());

  b.page.doneTap();
  b.timers.advance(milliseconds(500));
  ASSERT_TRUE(waitUntil([&] { return b.page.step() == 2; }));
  EXPECT_FALSE(b.dialogs.busyVisible());
  ASSERT_EQ(b.posts(), 3u);
  // The last post is the accepted one. Its signature field holds the PNG as base64 text.
  const Json body = b.server().requestsTo("POST", "/v2/payment/credit-card").back().json();
  const QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(body.value("signature", std::string())));
  QImage image;
  ASSERT_TRUE(image.loadFromData(png, "PNG"));
  EXPECT_EQ(image.size(), QSize(680, 360));
  // The bend is opaque black at the same coordinates it was drawn at, so the image is not scaled
  // against the pad.
  EXPECT_EQ(image.pixel(300, 250), 0xFF000000u);
  // Width 5: the ink across the level stroke adds up to five units.
  double ink = 0;
  // Smoothed edges spread the line over partly covered pixels, so coverage is summed down one
  // column instead of counting black ones. A line of width 5 centred on y 300 fills rows 298 to
  // 301 and half of 297 and 302, which adds up to 5.
  for (int y = 280; y < 320; ++y) ink += qAlpha(image.pixel(150, y)) / 255.0;
  EXPECT_NEAR(ink, 5.0, 0.3);
  // Neither stroke comes near this point, so it shows that the background stays transparent.
  EXPECT_EQ(qAlpha(image.pixel(600, 300)), 0);
}

}  // namespace
}  // namespace kelth::display
