// The gift-card order history against the stand-ins: the day and its
// limits, the rows, the void check (age and rights), the void of a cash and
// card order in its order with the authorising member recorded everywhere,
// its failures (cloud, terminal, an unrecorded card void, a lost lock), and
// both tip roads.

#include <gtest/gtest.h>

#include <QObject>

#include "tests/ui/pos/card_order/gift_card_support.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_page.h"

namespace kelth {
namespace {


// Collects the requests of the local server, the print server and the cloud in one list, in the
// order they were recorded. Tests can so compare steps that go to different servers, which the
// separate request lists cannot show.
class GiftCardHistory : public testing::GiftCardBed {
 protected:
  void SetUp() override {
    GiftCardBed::SetUp();
    // A remote-log line of an earlier step may land anywhere in the order.
    const auto note = [this](std::string where, const std::vector<standin::RecordedRequest>& from) {
      if (standin::isBackgroundRequest(from.back())) return;
      sequence.push_back(where + " " + from.back().method + " " + from.back().path);
    };
    // The signal comes once per recorded request, so the last entry of the server's list is the
    // one to note.
    QObject::connect(&shell.bed.server, &standin::LocalServer::requestRecorded, [this, note] {
      note("local", shell.bed.server.requests());
    });
    QObject::connect(&shell.bed.printServer, &standin::LocalServer::requestRecorded, [this, note] {
      note("print", shell.bed.printServer.requests());
    });
    // Cloud requests are noted without the background filter used for the two local servers.
    QObject::connect(&cloud, &standin::CloudStandin::requestRecorded, [this] {
      sequence.push_back("cloud " + cloud.requests().back().method + " " + cloud.requests().back().path);
    });
  }

  // A paid gift-card order made `hoursAgo` before the page's now, by `by`.
  testing::CardOrderPtr paid(std::vector<std::pair<std::string, double>> lines, double cash, double card,
                             double hoursAgo, const std::string& by = "Mia") {
    // Builds the order through the card-order service, so the server holds real lines and
    // payments. The amounts are the caller's to balance: lines of 25 and 50 need cash and card
    // that add up to 75 for the order to become paid.
    auto order = testing::waitFor(cards->createGiftCardOrder(by));
    for (const auto& [number, amount] : lines) order = testing::waitFor(cards->createGiftCardDetail(number, amount));
    // Gives null when the order could not be made. Tests that depend on the order check for it
    // before they read it.
    if (!order) return nullptr;
    if (cash > 0) order = testing::waitFor(cards->payCardOrderCash(cash));
    if (card > 0) order = testing::waitFor(cards->payByCard(*order->id, card, 0));
    // Gives up the lock after the payments, so the history can take its own when it voids or
    // adjusts the order.
    testing::waitFor(cards->unlockOrder());
    // The date is moved back in the server's table, which feeds the list. An age of 23.5 hours is
    // 84,600 seconds before now.
    for (Json& o : shell.bed.server.store().table("cardOrders"))
      if (o["id"] == *order->id)
        o["created"] = now.addSeconds(static_cast<std::int64_t>(-hoursAgo * 3600)).toIso();
    // The returned order gets the same date, because tests hand this object straight to the void,
    // which judges the age from it.
    order->created = now.addSeconds(static_cast<std::int64_t>(-hoursAgo * 3600));
    return order;
  }
  // Loads the history, then forgets all requests so far. What the tests count or find in
  // `sequence` afterwards comes from the action under test, not from making the orders or from
  // this first load. Orders therefore have to be made before this call.
  CardOrderPageGiftCardHistoryController& open() {
    page = std::make_unique<CardOrderPageGiftCardController>(deps(), 1);
    testing::waitFor(history().load());
    shell.bed.server.clearRequests();
    shell.bed.printServer.clearRequests();
    cloud.clearRequests();
    sequence.clear();
    return history();
  }
  CardOrderPageGiftCardHistoryController& history() { return *page->historyTab(); }
  // A copy of the order as the server holds it at this moment, or a null value when the id is not
  // there. Call it again after an action, since an earlier copy does not change.
  Json stored(const std::string& id) {
    for (const Json& o : shell.bed.server.store().table("cardOrders"))
      if (o["id"] == id) return o;
    return Json();
  }
  // Each transaction adds 1 when its voided flag is set. This is the terminal's own view, apart
  // from what the server recorded.
  int voidedOnTerminal() const {
    int n = 0;
    for (const auto& t : pax.transactions()) n += t.voided;
    return n;
  }
  bool contains(const std::string& what) const {
    return std::find(sequence.begin(), sequence.end(), what) != sequence.end();
  }
  // The place of the first match. An entry that is missing gives the length of the list, which is
  // larger than the place of one that was sent, so the last step of a chain has to be compared
  // with the length as well.
  std::ptrdiff_t at(const std::string& what) const {
    return std::find(sequence.begin(), sequence.end(), what) - sequence.begin();
  }

  std::unique_ptr<CardOrderPageGiftCardController> page;
  std::vector<std::string> sequence;
};

// The clock stands at 18:05 on 14 March 2026. The orders fall at 15:05, 17:05, 23:05 the day
// before and 16:05, so the day lists 222, 444 and 111, and 333 is left out.
TEST_F(GiftCardHistory, TheDayRunsFromMidnightForADayNewestFirstWithinThirtyDays) {
  cloud.seedSample();
  paid({{"111", 10}}, 10, 0, 3);
  paid({{"222", 20}}, 20, 0, 1);
  paid({{"333", 30}}, 30, 0, 19);  // the day before (18:05 - 19 h)
  auto undated = paid({{"444", 40}}, 40, 0, 2);
  page = std::make_unique<CardOrderPageGiftCardController>(deps(), 1);
  testing::waitFor(history().load());
  const auto query = sent("GET", "/api/cardorder/gift-card/orders").back();
  // Compared as local time: the day asked for runs from local midnight to the next local midnight.
  EXPECT_EQ(DateTime::parseIso(*query.queryValue("start"))->toLocal(), DateTime::fromFields(2026, 3, 14));
  EXPECT_EQ(DateTime::parseIso(*query.queryValue("end"))->toLocal(), DateTime::fromFields(2026, 3, 15));
  ASSERT_EQ(history().orders().size(), 3u);
  EXPECT_EQ(history().orders()[0]->getCardNumbers(), "222");
  EXPECT_EQ(history().orders()[1]->getCardNumbers(), "444");
  EXPECT_EQ(history().orders()[2]->getCardNumbers(), "111");
  const QStringList row = history().rows()[0].toStringList();
  EXPECT_EQ(row, (QStringList{"5:05 PM", "Mia", QString::fromStdString(tr("paid")), "222", "Cash", "$20.00"}));
  EXPECT_EQ(history().columns().size(), 6);
  EXPECT_EQ(history().columns()[5].toMap()["align"], "right");

  // An order the server lists without a date comes last with an empty time.
  for (Json& o : shell.bed.server.store().table("cardOrders"))
    if (o["id"] == *undated->id) o.erase("created");
  // This reply lists the whole table, with no limit by day. All four orders are shown, the one of
  // the day before included, so the page relies on the server for the choice of day and does the
  // sorting itself.
  shell.bed.server.replyOnce("GET", "/api/cardorder/gift-card/orders",
                             standin::StandinReply::json(shell.bed.server.store().table("cardOrders")));
  testing::waitFor(history().load());
  ASSERT_EQ(history().orders().size(), 4u);
  EXPECT_EQ(history().orders().back()->getCardNumbers(), "444");
  EXPECT_EQ(history().rows().back().toStringList()[0], "");

  // The date is held between 30 days back and today.
  testing::waitFor(history().chooseDate(DateTime::fromFields(2026, 3, 13, 15, 0)));
  EXPECT_EQ(history().day(), DateTime::fromFields(2026, 3, 13));
  EXPECT_EQ(history().orders().size(), 1u);
  // Too early a date moves to the limit: 30 days before 14 March is 12 February. A date in the
  // future moves to today.
  testing::waitFor(history().chooseDate(DateTime::fromFields(2026, 1, 1)));
  EXPECT_EQ(history().day(), DateTime::fromFields(2026, 2, 12));
  testing::waitFor(history().chooseDate(DateTime::fromFields(2026, 3, 20)));
  EXPECT_EQ(history().day(), DateTime::fromFields(2026, 3, 14));
  EXPECT_EQ(history().dateText(), "03/14/2026");
}

// The limit is on the order's age, not on the date shown. One order is 25 hours old from the
// start; the other is 23.5 hours old when its preview opens and 24.5 when the void is chosen.
TEST_F(GiftCardHistory, AVoidIsRefusedOnceTheDayIsOverEvenWhileThePreviewWasOpen) {
  auto old = paid({{"111", 10}}, 10, 0, 25);
  auto young = paid({{"222", 10}}, 10, 0, 23.5);
  open();
  // With Mia ready to authorise, a refusal can come from the age alone. That nobody was asked
  // shows the age is checked before the rights.
  authoriser = member("Mia");
  testing::waitFor(history().handleVoid(*old));
  EXPECT_EQ(alertKinds("infoAlert"), std::vector<std::string>{tr("cardOrderPage.todayVoidOnly")});
  EXPECT_TRUE(asked.empty());

  // The preview opened in time (yesterday's list); the void is chosen an hour later.
  testing::waitFor(history().chooseDate(now.addDays(-1)));
  ASSERT_EQ(history().orders().size(), 2u);
  // Row 0 is the younger order, made at 18:35 against 17:05, so the preview below opens the right
  // one.
  ASSERT_EQ(history().orders()[0]->id, young->id);
  dialogs->previews.push_back(GiftCardPreviewChoice::Void);
  // Moves the clock while the preview is open. An age measured before it opened would still let
  // the void through.
  dialogs->onPreview = [this] { now = now.addSeconds(3600); };
  testing::waitFor(history().openPreview(0));
  EXPECT_EQ(alertKinds("infoAlert").size(), 2u);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(stored(*young->id)["orderStatus"], "paid");
}

// The rights asked for depend on who made the order. Mia is signed in, so her own order needs one
// right and Leo's needs two.
TEST_F(GiftCardHistory, TheMakerNeedsVoidOrdersAndAnyoneElseFullAccessToo) {
  auto mine = paid({{"111", 10}}, 10, 0, 1, "Mia");
  auto theirs = paid({{"222", 10}}, 10, 0, 1, "Leo");
  open();
  testing::waitFor(history().handleVoid(*mine));
  testing::waitFor(history().handleVoid(*theirs));
  using P = StaffPermission;
  // One question for each void, in the order of the calls. Both rights for Leo's order are asked
  // for together.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], (std::vector<P>{P::voidOrders}));
  EXPECT_EQ(asked[1], (std::vector<P>{P::fullAccessOrder, P::voidOrders}));
  // The gate named nobody: nothing asked further, nothing sent.
  EXPECT_TRUE(dialogs->asked.empty());
  EXPECT_TRUE(sequence.empty());
}

// Lines of 25 and 50 are paid with 25 in cash and 50 by card, so a single void has to undo a
// terminal payment, two gift cards and the card order, and open the drawer.
TEST_F(GiftCardHistory, ACashAndCardOrderIsVoidedInOrderNamingTheAuthoriserEverywhere) {
  cloud.seedSample();
  // A spent card the cloud keeps, and a card sold today the cloud deletes.
  auto order = paid({{"6000222233334444", 25}, {"6000555566667777", 50}}, 25, 50, 2);
  ASSERT_NE(order, nullptr);
  ASSERT_EQ(order->orderStatus, "paid");
  ASSERT_EQ(pax.transactions().size(), 1u);
  open();
  // Someone other than the signed-in member authorises, so a step that took the signed-in name by
  // mistake would show as Mia.
  const Staff leo = member("Leo");  // authorises; Mia stays signed in
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, leo));

  // The cloud: one delete each, then the void change of the kept card by Leo.
  EXPECT_FALSE(cloud.giftCard("c-1001", "6000555566667777").has_value());
  // The default of -1 makes a missing balance fail here. With a default of 0 it would pass as an
  // emptied card.
  ASSERT_EQ(cloud.giftCard("c-1001", "6000222233334444")->value("balance", -1.0), 0.0);
  Json change;
  // Keeps the last adjust request, and of that its first change.
  for (const auto& r : cloud.requests())
    if (r.path == "/api/v1/gift-cards/adjust-multi") change = r.json()[0];
  EXPECT_EQ(change["tranType"], 5);
  // The cloud is given the member's id, while the local server's requests below carry the name.
  EXPECT_EQ(change["issueBy"], *leo.id);
  EXPECT_EQ(change["amt"], 25.0);
  EXPECT_EQ(change["companyId"], "c-1001");
  // The card payment: voided on the terminal and on the server, by Leo.
  EXPECT_EQ(voidedOnTerminal(), 1);
  const auto voids = sent("POST", "/v2/creditcard/void");
  ASSERT_EQ(voids.size(), 1u);
  EXPECT_EQ(voids[0].json()["staff"], "Leo");
  // The card order, by Leo, with its reason.
  const auto orderVoid = sent("POST", "/api/cardorder/void");
  ASSERT_EQ(orderVoid.size(), 1u);
  EXPECT_EQ(orderVoid[0].queryValue("void_by"), "Leo");
  EXPECT_EQ(orderVoid[0].queryValue("void_reason"), "Wrong card");
  EXPECT_EQ(stored(*order->id)["orderStatus"], "void");

  // Card payments, cloud, card order, drawer, print: a refused card void
  // would stop the road before any gift card is taken off.
  const auto adjust = at("cloud PUT /api/v1/gift-cards/adjust-multi");
  // Each place is that of the first such request since open(), so requests sent while the order
  // was made do not count.
  const auto cardVoid = at("local POST /v2/creditcard/void");
  const auto lock = at("local GET /api/cardorder/lock/" + *order->id);
  const auto cardOrderVoid = at("local POST /api/cardorder/void");
  const auto drawer = at("print POST /api/printv2/open-drawer");
  const auto fetched = at("local GET /api/cardorder");
  const auto unlock = at("local POST /api/cardorder/unlock");
  EXPECT_LT(cardVoid, adjust);
  EXPECT_LT(adjust, lock);
  EXPECT_LT(lock, cardOrderVoid);
  // The drawer is opened before the card order is fetched for its print;
  // the print service is not waited for, so only its start is in order.
  EXPECT_LT(cardOrderVoid, drawer);
  EXPECT_LT(cardOrderVoid, fetched);
  EXPECT_LT(fetched, unlock);
  // A missing unlock would have the list's length as its place and fail here. Through the
  // comparisons above, this also proves that the card void, the cloud change, the lock, the card
  // order's void and the fetch were sent.
  EXPECT_LT(unlock, static_cast<std::ptrdiff_t>(sequence.size()));
  EXPECT_TRUE(contains("print POST /api/printv2/credit/transaction"));
  ASSERT_EQ(alertKinds("successAlert").size(), 1u);
  // Finding the text at place 0 means the message begins with it.
  EXPECT_EQ(alertKinds("successAlert")[0].rfind(tr("alert.voidSuccess") + " ", 0), 0u);
  EXPECT_TRUE(QString::fromStdString(alertKinds("successAlert")[0]).endsWith("4242"));
  EXPECT_EQ(alertKinds("loading"), std::vector<std::string>{tr("cardOrderPage.voidingWait")});
  // The waiting message must be closed at the end, so a dismiss has to be the last thing the
  // alerts saw.
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
  // The rows were loaded again.
  EXPECT_EQ(sent("GET", "/api/cardorder/gift-card/orders").size(), 1u);
}

// The payment is voided first and the cloud fails next. The road then stops: the terminal shows
// the void while the card order stays paid, and the staff are told that the gift card failed.
TEST_F(GiftCardHistory, AFailedCloudReversalAfterTheCardVoidLeavesTheCardOrderAndSaysSo) {
  // The cloud does not know the card: neither deleted nor adjusted.
  auto order = paid({{"6000999999999999", 30}}, 0, 30, 1);
  ASSERT_NE(order, nullptr);
  open();
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, member("Mia")));
  EXPECT_EQ(alertKinds("failedAlert"), std::vector<std::string>{tr("cardOrderPage.giftCardVoidFailed")});
  EXPECT_EQ(voidedOnTerminal(), 1);
  EXPECT_TRUE(sent("POST", "/api/cardorder/void").empty());
  // No lock was asked for, since locking the card order comes after the cloud step.
  EXPECT_TRUE(sent("GET", "/api/cardorder/lock/" + *order->id).empty());
  EXPECT_EQ(stored(*order->id)["orderStatus"], "paid");
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
}

// A cloud failure part-way: the cards taken off are named, the others and
// the card order are left as they were.
TEST_F(GiftCardHistory, ACloudFailureMidWayNamesTheCardsDoneAndLeavesTheRest) {
  cloud.seedSample();
  // Paid in cash alone, so no terminal void comes before the cloud step.
  auto order = paid({{"7000111", 10}, {"7000999", 20}}, 30, 0, 1);
  // Has no history in the cloud, so it is deleted and not adjusted.
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000111"}, {"balance", 10}});
  // Spent from: the cloud keeps it, and its void change fails.
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000999"}, {"balance", 20}},
                    {{{"amt", 1.0}, {"balance", 20.0}, {"tranType", 3}}});
  ASSERT_NE(order, nullptr);
  open();
  // Fails the adjust path alone. The delete of the first card goes through, and the second card,
  // which needs an adjust, is where the road stops.
  cloud.failPathWith("/api/v1/gift-cards/adjust-multi", 500, R"({"code":"9","message":"down"})");
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, member("Mia")));
  EXPECT_FALSE(cloud.giftCard("c-1001", "7000111").has_value());
  ASSERT_FALSE(alertKinds("failedAlert").empty());
  // The card is named by its last four digits: 7000111 becomes 0111. The second card is not named,
  // since nothing was taken off it.
  EXPECT_EQ(alertKinds("failedAlert").back(),
            shell.context->translations()->tr("cardOrderPage.giftCardVoidPartly", {{"cards", "0111"}}));
  ASSERT_TRUE(cloud.giftCard("c-1001", "7000999").has_value());
  EXPECT_DOUBLE_EQ(cloud.giftCard("c-1001", "7000999")->value("balance", 0.0), 20);
  EXPECT_EQ(stored(*order->id)["orderStatus"], "paid");
  EXPECT_TRUE(sent("POST", "/api/cardorder/void").empty());
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
}

// The terminal is asked before the cloud, so a refusal there leaves the gift card with its 30 and
// the order as it was.
TEST_F(GiftCardHistory, ARefusedTerminalVoidStopsTheVoidBeforeAnyGiftCardIsTakenOff) {
  auto order = paid({{"7000111", 30}}, 0, 30, 1);
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000111"}, {"balance", 30}});
  ASSERT_NE(order, nullptr);
  open();
  // Set after the order is paid and the page is open, because the payment itself needs a terminal
  // that approves.
  pax.setMode(standin::TerminalMode::Decline);
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, member("Mia")));
  // Read for the card number the alert must contain. The payment is looked up by the card order's
  // id.
  const auto transactions = testing::waitFor(shell.context->cardOrderServices()->creditCards.getCardOrderCreditCardTransactions(*order->id));
  ASSERT_EQ(transactions.size(), 1u);
  EXPECT_EQ(alertKinds("failedAlert"), std::vector<std::string>{tr("alert.voidFailed") + " " + transactions[0].cardNum +
                                                                 ", " + tr("alert.contactKelthPOS")});
  EXPECT_TRUE(sent("POST", "/v2/creditcard/void").empty());
  EXPECT_EQ(cloud.giftCard("c-1001", "7000111")->value("balance", 0.0), 30.0);
  // The cloud may be read, but a delete or a change of a balance would show up here as another
  // method.
  for (const auto& r : cloud.requests()) EXPECT_EQ(r.method, "GET") << r.path;
  EXPECT_EQ(stored(*order->id)["orderStatus"], "paid");
}

// The terminal has voided the payment but the server refuses to record it. This does not stop the
// road: the staff get an alert, the server gets a log entry, and the card order is still voided.
TEST_F(GiftCardHistory, ACardVoidTheServerDoesNotRecordIsReportedAndLoggedWithoutTheCard) {
  auto order = paid({{"7000222", 30}}, 0, 30, 1);
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000222"}, {"balance", 30}});
  const auto transactions = testing::waitFor(shell.context->cardOrderServices()->creditCards.getCardOrderCreditCardTransactions(*order->id));
  ASSERT_EQ(transactions.size(), 1u);
  const std::string card = transactions[0].cardNum;
  // Taking the last four digits below needs at least four characters, or the subtraction would
  // wrap around.
  ASSERT_GE(card.size(), 4u);
  open();
  shell.bed.server.replyOnce("POST", "/v2/creditcard/void", standin::StandinReply::text("Database busy", 400));
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, member("Mia")));
  EXPECT_EQ(voidedOnTerminal(), 1);
  ASSERT_EQ(alertKinds("failedAlert").size(), 1u);
  const std::string alert = alertKinds("failedAlert")[0];
  // The alert names the payment by the card's last four digits and its amount, so staff can tell
  // which one is meant.
  EXPECT_NE(alert.find(card.substr(card.size() - 4)), std::string::npos) << alert;
  EXPECT_NE(alert.find("$30.00"), std::string::npos) << alert;
  const auto logs = sent("POST", "/api/log/error");
  ASSERT_EQ(logs.size(), 1u);
  // The log carries the reference number, enough to find the payment, and must not contain the
  // card number as the server holds it.
  EXPECT_NE(logs[0].body.find(transactions[0].POSReferenceNumber), std::string::npos);
  EXPECT_EQ(logs[0].body.find(card), std::string::npos);
  // The card order is voided all the same.
  EXPECT_EQ(stored(*order->id)["orderStatus"], "void");
}

// The lock is asked for after the terminal and cloud steps. When it is not given, the payment is
// already voided, and the card order's own void must not be sent.
TEST_F(GiftCardHistory, ALostLockEndsWithTheVoidErrorAfterTheCardVoids) {
  auto order = paid({{"7000333", 30}}, 0, 30, 1);
  cloud.addGiftCard({{"companyID", "c-1001"}, {"cardNumber", "7000333"}, {"balance", 30}});
  open();
  // An answer without a body stands for a lock that was not given. It is set after open() and
  // meets the void's own lock request.
  shell.bed.server.replyOnce("GET", "/api/cardorder/lock/" + *order->id, standin::StandinReply::empty(204));
  dialogs->reasons.push_back("Wrong card");
  testing::waitFor(history().voidOrder(*order, member("Mia")));
  EXPECT_EQ(voidedOnTerminal(), 1);
  EXPECT_EQ(alertKinds("failedAlert"), std::vector<std::string>{tr("alert.voidError")});
  EXPECT_TRUE(sent("POST", "/api/cardorder/void").empty());
  // The unlock is sent even though no lock was given.
  EXPECT_EQ(sent("POST", "/api/cardorder/unlock").size(), 1u);
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
}

// The answer of the tip dialog picks the road: without a reference the tip is saved on the card
// order under a lock, with one it goes to that card payment.
TEST_F(GiftCardHistory, ACashTipLocksAroundItsSaveAndACardTipGoesToThatPayment) {
  auto order = paid({{"7000444", 30}, {"7000555", 20}}, 20, 30, 1);
  ASSERT_NE(order, nullptr);
  open();
  dialogs->tips.push_back(TipAdjustDialogResult{4.5, std::nullopt});
  testing::waitFor(history().handleTipAdjust(*order));
  ASSERT_TRUE(dialogs->tipInputs.has_value());
  EXPECT_EQ(dialogs->tipInputs->title, QString::fromStdString(tr("cardOrderPage.tipAdjust")));
  // The base is the whole order, 30 + 20, and not just the 20 paid in cash. The one card payment
  // is offered as a tender.
  EXPECT_DOUBLE_EQ(dialogs->tipInputs->baseAmount, 50);
  EXPECT_EQ(dialogs->tipInputs->amountEntry, std::optional<bool>(true));
  ASSERT_EQ(dialogs->tipInputs->cardTenders->size(), 1u);
  const std::string reference = (*dialogs->tipInputs->cardTenders)[0].posReferenceNumber;
  // Fixed places work here because open() emptied the list, so the lock is the first request of
  // the adjustment.
  EXPECT_EQ(sequence[0], "local GET /api/cardorder/lock/" + *order->id);
  EXPECT_EQ(sequence[1], "local POST /api/cardorder/adjust/cash-tips");
  EXPECT_EQ(sequence[2], "local POST /api/cardorder/unlock");
  EXPECT_DOUBLE_EQ(stored(*order->id)["tipsAmount"].get<double>(), 4.5);
  EXPECT_EQ(alertKinds("successAlert"), std::vector<std::string>{tr("cardOrderPage.tipsUpdated")});

  // Answers with the reference the dialog was offered, as if that card payment had been chosen.
  dialogs->tips.push_back(TipAdjustDialogResult{6, reference});
  testing::waitFor(history().handleTipAdjust(*order));
  const auto adjusts = sent("POST", "/api/creditcard/tip/adjust");
  ASSERT_EQ(adjusts.size(), 1u);
  EXPECT_EQ(adjusts[0].queryValue("transaction_id"), reference);
  // Compared as a number, so the way the amount is written does not matter. A missing tip reads as
  // 0 and fails.
  EXPECT_DOUBLE_EQ(std::stod(adjusts[0].queryValue("tip").value_or("0")), 6);
  EXPECT_EQ(alertKinds("successAlert").size(), 2u);
  // Closed: nothing sent, nothing reloaded.
  const std::size_t loads = sent("GET", "/api/cardorder/gift-card/orders").size();
  // Both scripted tips are used up by now, so the dialog gives no answer. The count of loads was
  // taken just before and must stay the same.
  testing::waitFor(history().handleTipAdjust(*order));
  EXPECT_EQ(sent("GET", "/api/cardorder/gift-card/orders").size(), loads);
}

}  // namespace
}  // namespace kelth
