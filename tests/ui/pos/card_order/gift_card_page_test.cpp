// The card-order hub by rights, and the gift-card tab against the stand-ins:
// the card number cleaned, the amount table, the first card and later ones,
// the stop when the create gives no card order, reload, removal, pay and
// the card history; the page's tabs and first-open flag.

#include <gtest/gtest.h>

#include "services/cloud/cloud_service.h"
#include "standin/sample_card_orders.h"
#include "tests/ui/pos/card_order/gift_card_support.h"
#include "ui/pos/card_order/card_order_hub.h"
#include "ui/pos/card_order/gift_card_history.h"
#include "ui/pos/card_order/gift_card_history_dialog.h"
#include "ui/pos/card_order/gift_card_page.h"
#include "ui/pos/shell/pos_route_args.h"

namespace kelth {
namespace {


// Gives the staff member one staff type with a flag set per listed right. The order of the list is
// lost in the flags, so the test below can list rights in another order than the hub shows them. A
// right outside these four sets nothing here, so a new hub button needs its own line.
Staff withRights(const std::vector<StaffPermission>& rights) {
  StaffType type;
  for (StaffPermission p : rights) {
    if (p == StaffPermission::giftCardSell) type.giftCardSell = true;
    if (p == StaffPermission::rewardReload) type.rewardReload = true;
    if (p == StaffPermission::certificateSell) type.certificateSell = true;
    if (p == StaffPermission::createHouseAccount) type.createHouseAccount = true;
  }
  Staff s;
  s.nickName = "Kim";
  StaffStaffType link;
  link.staffType = type;
  s.permissionsList = {link};
  return s;
}

TEST(CardOrderHub, ShowsAButtonPerRightInItsOrderAndOpensOnlyThose) {
  struct Case {
    std::vector<StaffPermission> rights;
    QStringList routes;
  };
  using P = StaffPermission;
  // The second case lists createHouseAccount before giftCardSell yet expects the gift card first:
  // the order is the hub's and not that of the rights.
  const std::vector<Case> cases = {
      {{P::giftCardSell, P::rewardReload, P::certificateSell, P::createHouseAccount},
       {"/card-order-gift-card", "/card-order-membership", "/card-order-certificate", "/card-order-house-account"}},
      {{P::createHouseAccount, P::giftCardSell}, {"/card-order-gift-card", "/card-order-house-account"}},
      {{P::rewardReload}, {"/card-order-membership"}},
      {{P::certificateSell}, {"/card-order-certificate"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pushed;
    CardOrderPageHubController hub(withRights(c.rights), [&](const std::string& r) { pushed.push_back(r); });
    EXPECT_EQ(hub.routes(), c.routes);
    EXPECT_EQ(hub.noPermission(), c.routes.isEmpty());
    // Two fixed routes are tried in each case, so a case without the right checks that open()
    // refuses. With only rewardReload both are refused and pushed must stay empty.
    hub.open("/card-order-gift-card");
    hub.open("/card-order-house-account");
    std::vector<std::string> expected;
    for (const char* r : {"/card-order-gift-card", "/card-order-house-account"})
      if (c.routes.contains(r)) expected.push_back(r);
    EXPECT_EQ(pushed, expected);
  }
  // With no staff at all the hub counts as without permission. The push callback can be null
  // because nothing is opened here.
  CardOrderPageHubController nobody(std::nullopt, nullptr);
  EXPECT_TRUE(nobody.noPermission());
}

class GiftCardTab : public testing::GiftCardBed {
 protected:
  // A second call destroys the earlier page, so references taken from it or its tabs must not be
  // used afterwards.
  CardOrderPageGiftCardController& open(int tab = 0) {
    page = std::make_unique<CardOrderPageGiftCardController>(deps(), tab);
    return *page;
  }
  // Valid only while the order tab is shown, because orderTab() is null once the history tab is
  // open.
  CardOrderPageGiftCardOrderController& tab() { return *page->orderTab(); }
  // Runs one addCard with its answers queued first. Without an amount nothing is queued, so an
  // amount question would get none, as from a closed dialog. An amount that is queued but not
  // asked for stays in the queue and would answer a later question.
  void add(const char* typed, std::optional<double> amount) {
    dialogs->numbers.push_back(QString::fromLatin1(typed));
    if (amount) dialogs->amounts.push_back(*amount);
    testing::waitFor(tab().addCard());
  }
  // Flattens the tab's order to number and amount pairs, in line order. A tab without a card order
  // gives an empty list, the same as an order without lines.
  std::vector<std::pair<std::string, double>> lines() {
    std::vector<std::pair<std::string, double>> out;
    if (tab().order())
      for (const auto& d : tab().order()->detailsList) out.emplace_back(d->cardNumber, d->subtotalAmount);
    return out;
  }

  std::unique_ptr<CardOrderPageGiftCardController> page;
};

TEST_F(GiftCardTab, TheNumberIsCleanedAndTheFirstCardIsAddedEvenAfterAClosedAmountDialog) {
  cloud.seedSample();
  open();
  // The dash and the space are dropped, so the look-up, the line and the request all carry 123456.
  dialogs->numbers.push_back("12-34 56");
  dialogs->amounts.push_back(std::nullopt);  // closed
  testing::waitFor(tab().addCard());
  using V = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(lines(), (V{{"123456", 0}}));
  ASSERT_EQ(dialogs->asked.size(), 2u);
  EXPECT_EQ(dialogs->asked[0], "number:" + QString::fromStdString(tr("cardOrderPage.cardNumber")) + "|history");
  // The amount title shows the last four digits of the cleaned number: 123456 gives ****3456.
  EXPECT_EQ(dialogs->asked[1], "amount:" + QString::fromStdString(tr("cardOrderPage.loadBalance")) + " ****3456");
  ASSERT_EQ(sent("POST", "/api/cardorder").size(), 1u);
  EXPECT_EQ(sent("POST", "/api/cardorder")[0].json()["staff"], "Mia");
  EXPECT_EQ(sent("POST", "/v2/cardorder/detail/gift-card")[0].queryValue("card_number"), "123456");
  // The overlay came and went around the look-up and around the add.
  EXPECT_EQ(alerts->kinds(), (std::vector<std::string>{"loading", "dismiss", "loading", "dismiss"}));

  // A later new card whose dialog is closed is not added; no second create.
  add("777888", std::nullopt);
  EXPECT_EQ(lines(), (V{{"123456", 0}}));
  // A later new card with an amount is.
  add("777888", 15);
  // A later card the cloud knows goes on at 0 with no dialog.
  dialogs->asked.clear();
  add(standin::kSampleKnownGiftCard, std::nullopt);
  EXPECT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(lines(), (V{{"123456", 0}, {"777888", 15}, {standin::kSampleKnownGiftCard, 0}}));
  // Still one create after four calls of addCard: the later cards go on the card order that the
  // first one made.
  EXPECT_EQ(sent("POST", "/api/cardorder").size(), 1u);
  // The total is 0 + 15 + 0, one term per line above.
  EXPECT_EQ(tab().totalText(), QString::fromStdString(tr("cardOrderPage.total")) + ": $15.00");
  // Once a card order exists the popup has no history button.
  EXPECT_FALSE(dialogs->asked[0].endsWith("|history"));
}

TEST_F(GiftCardTab, AKnownFirstCardStillAsksItsAmount) {
  cloud.seedSample();
  open();
  // The dashes clean to the number the cloud sample knows. If the first card skipped its amount
  // question as a later known card does, the 30 would stay queued and the line would be at 0.
  add("6000-2222-3333-4444", 30);
  using V = std::vector<std::pair<std::string, double>>;
  EXPECT_EQ(lines(), (V{{standin::kSampleKnownGiftCard, 30}}));
}

TEST_F(GiftCardTab, AnEmptyFirstNumberLeavesThePageAndALaterOneDoesNot) {
  open();
  // Only dashes and spaces, so nothing is left after cleaning. On a page without a card order that
  // counts as leaving.
  dialogs->numbers.push_back("--  ");
  testing::waitFor(tab().addCard());
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(sent("GET", "/api/cardorder").empty());
  // Closed: nothing at all.
  testing::waitFor(tab().addCard());
  EXPECT_EQ(leaves, 1);
  // Gives the tab a card order, after which an empty number must no longer leave the page: leaves
  // stays at 1 and the one line is kept.
  add("555", 5);
  dialogs->numbers.push_back("");
  testing::waitFor(tab().addCard());
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(GiftCardTab, ACreateThatGivesNoCardOrderStopsBeforeAnyLine) {
  // This terminal still holds an earlier card order.
  auto earlier = testing::giftCardOrder(*cards, {{"999000", 10}});
  ASSERT_NE(earlier, nullptr);
  // The empty reply is used up by the next create, so it is queued after the earlier order is
  // made. Queued sooner, it would have hit that order instead.
  shell.bed.server.replyOnce("POST", "/api/cardorder", standin::StandinReply::empty(204));
  open();
  add("123456", 20);
  EXPECT_TRUE(sent("POST", "/v2/cardorder/detail/gift-card").size() == 1u);  // only the earlier order's
  EXPECT_EQ(tab().order(), nullptr);
  // The service still hands out the earlier order with its single line. Had the tab carried on
  // without a new order, the card 123456 could have landed there as a second line.
  EXPECT_EQ(testing::waitFor(cards->getOrder())->detailsList.size(), 1u);
  // The loading overlay must be taken down on this early stop too, or it would stay over the page.
  EXPECT_EQ(alerts->kinds().back(), "dismiss");
}

TEST_F(GiftCardTab, ReloadRemoveAndPay) {
  open();
  add("111", 10);
  add("222", 20);
  // The ids are copied out now, because the order and its lines change with the requests below.
  const std::string first = tab().order()->detailsList[0]->id;
  const std::string second = tab().order()->detailsList[1]->id;
  // A closed amount dialog must send no reload request. The same card is then reloaded with a real
  // amount.
  dialogs->amounts.push_back(std::nullopt);
  testing::waitFor(tab().reload(first, "111"));
  EXPECT_TRUE(sent("POST", "/api/cardorder/detail/reload_amount").empty());
  dialogs->amounts.push_back(35);
  testing::waitFor(tab().reload(first, "111"));
  EXPECT_EQ(sent("POST", "/api/cardorder/detail/reload_amount")[0].queryValue("detail_id"), first);
  testing::waitFor(tab().remove(second));
  // Removing a line is sent as a change of its quantity to 0.
  EXPECT_EQ(sent("POST", "/api/cardorder/detail/quantity")[0].queryValue("quantity"), "0");
  using V = std::vector<std::pair<std::string, double>>;
  // The reload sets the amount and does not add to it: 10 becomes 35, not 45. The line for 222 is
  // gone.
  EXPECT_EQ(lines(), (V{{"111", 35}}));
  // The scripted dialogs log "reason" when a void reason is asked for, so a count of 0 shows that
  // the removal went through without that question.
  EXPECT_TRUE(std::count(dialogs->asked.begin(), dialogs->asked.end(), QString("reason")) == 0);

  testing::waitFor(tab().pay());
  ASSERT_EQ(pushed, std::vector<std::string>{"/card-order-payment"});
  // pushedArgs runs in step with pushed, so index 0 belongs to the payment route checked above.
  const auto arg = pushedArgs[0].value<CardOrderArg>();
  ASSERT_NE(arg.order, nullptr);
  EXPECT_EQ(arg.order->detailsList.size(), 1u);
}

TEST_F(GiftCardTab, PayWithNothingToSellSaysTheOrderIsEmpty) {
  open();
  testing::waitFor(tab().pay());  // no card order: nothing
  EXPECT_TRUE(sent("DELETE", "/api/cardorder/detail/extraneous").empty());
  dialogs->numbers.push_back("123");
  // Zero is a real answer, unlike a closed dialog, and as the first card the line is added all the
  // same.
  dialogs->amounts.push_back(0);
  testing::waitFor(tab().addCard());
  testing::waitFor(tab().pay());  // the server drops the line of amount 0
  EXPECT_TRUE(pushed.empty());
  EXPECT_EQ(alertKinds("infoAlert"), std::vector<std::string>{tr("alert.orderEmpty")});
  // The tab keeps its card order with no lines left, in contrast to the start of the test where
  // there was none.
  EXPECT_TRUE(tab().order()->detailsList.empty());
}

TEST_F(GiftCardTab, TheCardHistoryOpensOnlyForACardTheCloudReturns) {
  cloud.seedSample();
  open();
  // The cloud sample has no such card, so no dialog may open. The known card below then leaves
  // exactly one entry in the log.
  testing::waitFor(tab().cardHistory("404040"));
  EXPECT_TRUE(dialogs->asked.empty());
  testing::waitFor(tab().cardHistory(standin::kSampleKnownGiftCard));
  ASSERT_EQ(dialogs->asked.size(), 1u);
  EXPECT_EQ(dialogs->shownEntries.size(), 4u);

  const GiftCard card = *testing::waitFor(CloudService(shell.bed.env(), cloud.baseUrl().toStdString(),
                                              cloud.baseUrl().toStdString())
                                     .getGiftCard(standin::kSampleKnownGiftCard));
  std::vector<GiftCardTransactionHistory> entries = dialogs->shownEntries;
  // Added by hand to the four sample entries to cover an entry with no date, place or balance.
  GiftCardTransactionHistory undated;
  undated.amt = 1;
  undated.tranType = 5;
  entries.push_back(undated);
  GiftCardHistoryDialogController dialog(card, entries, shell.context->translations());
  const QVariantList rows = dialog.rows();
  ASSERT_EQ(rows.size(), 5);
  // Oldest first, the undated last with an empty date; types 3 and 5 as expenses.
  const QStringList first = rows[0].toStringList(), spent = rows[2].toStringList(), last = rows[4].toStringList();
  EXPECT_EQ(first, (QStringList{"1/5/26 10:00 AM", "Harbor Lantern Downtown", "$25.00", "-", "$25.00"}));
  EXPECT_EQ(spent, (QStringList{"2/11/26 07:42 PM", "N/A", "-", "$25.00", "$12.50"}));
  // The amount 1 stands in the expense column because of type 5, and the missing balance reads as
  // $0.00.
  EXPECT_EQ(last, (QStringList{"", "N/A", "-", "$1.00", "$0.00"}));
  EXPECT_EQ(dialog.title(), QString::fromStdString(tr("cardOrderPage.giftCardHistory")) + " ****4444");
  EXPECT_TRUE(dialog.issueDateText().endsWith(": 01/05/2026 10:00 AM"));
  // Without an issue date the text ends right after the label's colon.
  GiftCard undatedCard = card;
  undatedCard.issuedDate.reset();
  EXPECT_TRUE(GiftCardHistoryDialogController(undatedCard, {}, nullptr).issueDateText().endsWith(": "));
}

TEST_F(GiftCardTab, TheTabsClearTheFirstOpenFlagAndStartAfresh) {
  open();
  EXPECT_TRUE(page->firstOpen());
  add("111", 10);
  // A QPointer turns null when its object is deleted, so the comparison below fails if the tab was
  // rebuilt, even at the same address.
  QPointer<CardOrderPageGiftCardOrderController> before(page->orderTab());
  // The press changes no content but still clears the first-open flag.
  page->pressTab(0);  // the tab shown keeps its content
  EXPECT_FALSE(page->firstOpen());
  EXPECT_EQ(page->orderTab(), before.data());
  page->pressTab(1);
  ASSERT_NE(page->historyTab(), nullptr);
  EXPECT_EQ(page->orderTab(), nullptr);
  page->pressTab(0);
  ASSERT_NE(page->orderTab(), nullptr);
  // The new tab starts without a card order although card 111 was added before the switch.
  EXPECT_EQ(page->orderTab()->order(), nullptr);
  dialogs->numbers.push_back(std::nullopt);
  testing::waitFor(page->orderTab()->addCard());
  // No "|history" at the end: the flag was cleared by the presses above, so the button is not
  // offered even though the tab has no card order.
  EXPECT_EQ(dialogs->asked.back(), "number:" + QString::fromStdString(tr("cardOrderPage.cardNumber")));

  // The popup's history button on a fresh page.
  open();
  // This answer stands for the popup's history button and not for a card number. It moves the page
  // to tab 1 and clears the flag as a tab press does.
  dialogs->numbers.push_back(QString::fromLatin1(kOrderHistory));
  testing::waitFor(page->orderTab()->addCard());
  EXPECT_EQ(page->tab(), 1);
  EXPECT_FALSE(page->firstOpen());
  EXPECT_TRUE(sent("GET", "/api/cardorder").empty());
}

}  // namespace
}  // namespace kelth
