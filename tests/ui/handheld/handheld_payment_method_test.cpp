// The handheld payment method view and the card road's screens: the amount
// entry, the custom tip keypad, the tip page's highlight and confirm rules,
// the text-or-e-mail checks and mask, the complete dialog's buttons; then,
// against the stand-in local server in card test mode, the cash road, a
// double tap, the paid check, the gift card's empty number, the card road end
// to end and a sale the server does not record.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "payments/notifier/payment_notifier.h"
#include "payments/notifier/tender_inputs.h"
#include "records/order/order.h"
#include "ui/controls/number_keys.h"
#include "ui/handheld/card_payment_pages.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/payment_method_view.h"
#include "ui/handheld/payment_page_controller.h"
#include "tests/ui/handheld/handheld_test_support.h"
#include "standin/routes/party_store.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using namespace std::chrono_literals;
using handheld::CreditCardPaymentPageController;
using handheld::CreditCardTipsController;
using handheld::PaymentCompleteController;
using handheld::PaymentMethodViewController;
using handheld::TextOrEmailPageController;

// ---- pieces without a server

TEST(HandheldCustomTip, TheKeypadTypesWholeCentsAndBackspaceDropsTheLastDigit) {
  // The keys are pressed in order on a keypad that opens at the start amount; shown is the text
  // afterwards.
  struct Case {
    std::vector<const char*> keys;
    double start;
    const char* shown;
  };
  // A digit moves the amount one place to the left and adds a cent value: 1, 2, 5 gives 0.01,
  // 0.12, 1.25, and "00" moves it two places. Backspace drops the last cent digit, so 1.23 becomes
  // 0.12. An unknown key such as "12" changes nothing.
  const std::vector<Case> cases = {
      {{"1", "2", "5"}, 0, "$1.25"},
      {{"5", "00"}, 0, "$5.00"},
      {{"1", "2", "9", "backspace"}, 0, "$0.12"},  // never rounded up to 0.13
      {{"backspace"}, 0, "$0.00"},
      {{"0", "0"}, 0, "$0.00"},
      {{"3"}, 2.5, "$25.03"},  // from the custom amount the page held
      {{"backspace"}, 1.23, "$0.12"},
      {{"x", "12"}, 0, "$0.00"},  // not keys of the pad
  };
  for (const Case& c : cases) {
    CreditCardTipsController keypad(40, c.start);
    for (const char* k : c.keys) keypad.pressKey(k);
    EXPECT_EQ(keypad.valueText().toStdString(), c.shown) << c.keys.size() << " keys from " << c.start;
  }
  // No upper limit.
  CreditCardTipsController big(0, std::nullopt);
  // Nine digits make 9,999,999.99, far above what a tip would be, and the keypad takes them all.
  for (int i = 0; i < 9; ++i) big.pressKey("9");
  EXPECT_EQ(big.valueText().toStdString(), "$9,999,999.99");
}

TEST(HandheldCustomTip, PercentTilesTakeTheSubtotalsShareUnroundedAndAddHandsItOver) {
  CreditCardTipsController keypad(12.34, std::nullopt);
  const QVariantList tiles = keypad.percents();
  ASSERT_EQ(tiles.size(), 4);
  EXPECT_EQ(tiles[0].toMap()["label"].toString().toStdString(), "10%");
  EXPECT_EQ(tiles[3].toMap()["label"].toString().toStdString(), "20%");
  // The tiles count from 0, so index 1 is the 15% one. The share is 12.34 * 0.15 = 1.851, and
  // add() must hand over that value, not the 1.85 a display would show.
  keypad.pickPercent(1);
  EXPECT_DOUBLE_EQ(keypad.value(), 12.34 * 15 / 100.0);  // 1.851, kept as is
  QSignalSpy added(&keypad, &CreditCardTipsController::added);
  keypad.add();
  ASSERT_EQ(added.size(), 1);
  EXPECT_DOUBLE_EQ(added[0][0].toDouble(), 12.34 * 15 / 100.0);
}

// Holds a tip page together with what it reports. The callbacks and the timer pointer refer to
// this object, so it has to stay in place while the page exists.
struct TipPage {
  // A suggestion holds an optional percentage, the amount and its position. The defaults are 15,
  // 18 and 20 percent of the subtotal of 20, that is 3.00, 3.60 and 4.00.
  explicit TipPage(std::vector<TipSuggestion> suggestions = {{15.0, 3.0, 0}, {18.0, 3.6, 1}, {20.0, 4.0, 2}}) {
    CreditCardPaymentPageController::Deps d;
    d.amount = 1234.5;
    d.subtotal = 20;
    d.suggestions = std::move(suggestions);
    d.onConfirm = [this](double tip) { confirmed.push_back(tip); };
    d.onBack = [this] { ++backs; };
    d.timers = &timers;
    page = std::make_unique<CreditCardPaymentPageController>(std::move(d));
  }
  bool highlighted(int i) const { return page->tiles()[i].toMap()["highlighted"].toBool(); }

  // Virtual time lets the tests stop one millisecond before a wait ends. The timers are declared
  // before the page, so they outlive it.
  testing::VirtualTimers timers;
  std::vector<double> confirmed;
  int backs = 0;
  std::unique_ptr<CreditCardPaymentPageController> page;
};

TEST(HandheldTipPage, OpensWithNoTipAndSkipConfirmsZeroOnce500msLater) {
  TipPage t;
  EXPECT_EQ(t.page->amountText().toStdString(), "$1,234.50");
  EXPECT_EQ(t.page->tipText().toStdString(), "TIP $0.00");
  // Until a tip has been chosen there is nothing to proceed with, so skip is the way to go on
  // without one.
  EXPECT_FALSE(t.page->proceedVisible());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(t.highlighted(i));
  EXPECT_EQ(t.page->customText().toStdString(), "Custom");

  t.page->skip();
  EXPECT_TRUE(t.page->skipHighlighted());
  // The confirm is due at exactly 500 ms: nothing at 499, one call at 500. The further two seconds
  // show that it does not repeat.
  t.timers.advance(499ms);
  EXPECT_TRUE(t.confirmed.empty());
  t.timers.advance(1ms);
  EXPECT_EQ(t.confirmed, std::vector<double>{0.0});
  t.timers.advance(2s);
  EXPECT_EQ(t.confirmed.size(), 1u);
}

TEST(HandheldTipPage, TapsWithin500msConfirmOnceWithTheTipHeldWhenTheWaitEnds) {
  {
    TipPage t;
    t.page->pickTile(0);
    t.page->proceed();
    // The second proceed starts the wait again. The first would have fired at 500 ms, but at 799
    // ms there is still nothing, and the one confirm comes at 800 ms.
    t.timers.advance(300ms);
    t.page->proceed();
    t.timers.advance(499ms);
    EXPECT_TRUE(t.confirmed.empty());
    t.timers.advance(1ms);
    EXPECT_EQ(t.confirmed, std::vector<double>{3.0});
  }
  {
    // Skip, then a suggestion and proceed within the wait: the suggestion, once.
    TipPage t;
    // The tip is read when the wait ends and not when it starts. The skip at 0 ms is overtaken by
    // the tile at 200 ms, so 4.00 is confirmed and the zero is not.
    t.page->skip();
    t.timers.advance(200ms);
    t.page->pickTile(2);
    t.page->proceed();
    t.timers.advance(1s);
    EXPECT_EQ(t.confirmed, std::vector<double>{4.0});
  }
  {
    // Back while no confirm waits closes without a sale; a wait it cuts fires nothing.
    TipPage t;
    t.page->back();
    EXPECT_EQ(t.backs, 1);
    // The test's onBack just counts, so the same page can be used again. Going back here cancels
    // the running wait, and no sale follows even after a full second.
    t.page->skip();
    t.page->back();
    t.timers.advance(1s);
    EXPECT_TRUE(t.confirmed.empty());
  }
}

TEST(HandheldTipPage, HighlightsFollowTheTipCustomAndSkip) {
  // Two suggestions of one amount light together.
  TipPage t({{10.0, 2.0, 0}, {std::nullopt, 2.0, 1}, {20.0, 4.0, 2}});
  EXPECT_EQ(t.page->tiles()[1].toMap()["label"].toString().toStdString(), "");  // a fixed amount alone
  // Tiles light by amount and not by position: choosing tile 1 with 2.00 lights tile 0 as well,
  // since it also stands for 2.00.
  t.page->pickTile(1);
  EXPECT_TRUE(t.highlighted(0));
  EXPECT_TRUE(t.highlighted(1));
  EXPECT_FALSE(t.highlighted(2));
  EXPECT_TRUE(t.page->proceedVisible());
  // The keypad opens at 0 after a suggestion.
  EXPECT_DOUBLE_EQ(t.page->makeCustomKeypad()->value(), 0.0);

  // The same 2.00 now comes from the keypad. The tiles stay dark although the amounts match, and
  // the keypad opens again at the custom amount.
  t.page->setCustomTip(2.0);
  EXPECT_TRUE(t.page->customSelected());
  EXPECT_FALSE(t.highlighted(0));  // custom selected: no tile lights
  EXPECT_EQ(t.page->customText().toStdString(), "$2.00");
  EXPECT_DOUBLE_EQ(t.page->makeCustomKeypad()->value(), 2.0);

  // "Add" with 0: skip lights, custom reads "Custom", proceed stays.
  t.page->setCustomTip(0.0);
  EXPECT_TRUE(t.page->skipHighlighted());
  EXPECT_FALSE(t.page->customSelected());
  EXPECT_EQ(t.page->customText().toStdString(), "Custom");
  EXPECT_TRUE(t.page->proceedVisible());
  EXPECT_EQ(t.page->tipText().toStdString(), "TIP $0.00");
  // None changes nothing.
  t.page->setCustomTip(std::nullopt);
  EXPECT_EQ(t.page->tip(), std::optional<double>(0.0));

  // No suggestions: an empty row, custom and skip still work.
  TipPage none({});
  EXPECT_TRUE(none.page->tiles().isEmpty());
  none.page->setCustomTip(1.5);
  none.page->proceed();
  none.timers.advance(500ms);
  EXPECT_EQ(none.confirmed, std::vector<double>{1.5});
}

// Holds the text-or-e-mail page for one channel and notes each send as contact, channel and order
// id joined by bars.
struct ContactPage {
  explicit ContactPage(const char* channel) {
    TextOrEmailPageController::Deps d;
    // The strings come in by value, so the coroutine owns them and does not depend on the page's
    // own texts while it runs.
    d.send = [this](std::string contact, std::string ch, std::string id) -> QCoro::Task<> {
      sent.push_back(contact + "|" + ch + "|" + id);
      co_return;
    };
    // The page gets a function and not a fixed id, so it reads the order's id when the guest
    // confirms.
    d.orderId = [this] { return orderId; };
    d.overlays = &overlays;
    page = std::make_unique<TextOrEmailPageController>(channel, std::move(d));
  }
  struct CountingOverlays : handheld::SystemOverlays {
    void showTopOnly() override { ++asked; }
    int asked = 0;
  };
  // Sends the characters one by one as key taps, because the mask puts its dashes in as the digits
  // arrive.
  void type(const std::string& digits) {
    for (const char c : digits) page->numberClick(QString(QChar(c)));
  }
  std::vector<std::string> sent;
  std::string orderId = "order-1";
  CountingOverlays overlays;
  std::unique_ptr<TextOrEmailPageController> page;
};

TEST(HandheldTextOrEmail, ThePhoneMaskPlacesDashesKeepsTenDigitsAndBackspaceTakesOneCharacter) {
  ContactPage t("text");
  // Backspace on an empty number must leave it empty.
  t.page->backSpaceClick();
  EXPECT_EQ(t.page->phone().toStdString(), "");
  t.type("123");
  EXPECT_EQ(t.page->phone().toStdString(), "123");
  // The dash comes with the fourth digit and not after the third, so "123" stands alone until
  // then.
  t.type("4");
  EXPECT_EQ(t.page->phone().toStdString(), "123-4");
  t.page->backSpaceClick();
  EXPECT_EQ(t.page->phone().toStdString(), "123-");  // the dash stays until its own backspace
  t.page->backSpaceClick();
  EXPECT_EQ(t.page->phone().toStdString(), "123");
  // Eight digits after "123" would make eleven. Seven of them complete the number, and the final 1
  // is dropped.
  t.type("45678901");
  EXPECT_EQ(t.page->phone().toStdString(), "123-456-7890");  // the eleventh digit dropped
}

TEST(HandheldTextOrEmail, PhoneChecksThenTheSendWithDashesAndTheOrderAtTheTap) {
  ContactPage t("text");
  QSignalSpy finished(t.page.get(), &TextOrEmailPageController::finished);
  t.page->confirmClick();
  EXPECT_EQ(t.page->error().toStdString(), "Please input your cell phone number");
  // Nine digits with two dashes are 11 characters, one short of the full 12 of "555-123-4567", so
  // the second error appears and nothing is sent.
  t.type("555123456");  // 9 digits, 11 characters
  t.page->confirmClick();
  EXPECT_EQ(t.page->error().toStdString(), "Please validate your cell phone number");
  EXPECT_TRUE(t.sent.empty());
  t.type("7");
  // Changed after the page was made, to show that the id is read at the tap. The two confirms that
  // follow must still give one send and one finish.
  t.orderId = "order-2";
  t.page->confirmClick();
  t.page->confirmClick();
  EXPECT_EQ(t.sent, std::vector<std::string>{"555-123-4567|text|order-2"});
  ASSERT_EQ(finished.size(), 1);
  EXPECT_EQ(finished[0][0].toString().toStdString(), "confirm");
  EXPECT_EQ(t.overlays.asked, 0);

  ContactPage back("text");
  QSignalSpy left(back.page.get(), &TextOrEmailPageController::finished);
  back.type("5551234567");
  back.page->backClick();
  EXPECT_TRUE(back.sent.empty());
  ASSERT_EQ(left.size(), 1);
  // Leaving without a choice finishes with an invalid value, which is how the receiver tells it
  // from "confirm".
  EXPECT_FALSE(left[0][0].isValid());
}

TEST(HandheldTextOrEmail, EmailChecksByThePattern) {
  struct Case {
    const char* email;
    const char* error;
  };
  // The pattern must match the whole text: a trailing space fails just as a space inside or a
  // domain without a dot does. Nothing is trimmed.
  for (const Case c : {Case{"", "Please input email"}, Case{"guest@example", "Please validate email"},
                       Case{"guest@example.com ", "Please validate email"}, Case{"gu est@example.com", "Please validate email"},
                       Case{"first.last+tag@mail.example.co", ""}}) {
    ContactPage t("email");
    t.page->setEmail(c.email);
    EXPECT_EQ(t.page->check().toStdString(), c.error) << c.email;
  }
  ContactPage t("email");
  t.page->setEmail("guest@example.com");
  t.page->confirmClick();
  EXPECT_EQ(t.sent, std::vector<std::string>{"guest@example.com|email|order-1"});
  // The e-mail page asks for the system overlays to be set again on leaving, by confirm or by
  // back. The text page, which has its own keypad, does not ask.
  EXPECT_EQ(t.overlays.asked, 1);
  ContactPage back("email");
  back.page->backClick();
  EXPECT_EQ(back.overlays.asked, 1);
}

TEST(HandheldPaymentComplete, ButtonsFollowTheInvoicesAndTheAutoCleanSetting) {
  using S = std::vector<std::string>;
  struct Case {
    S statuses;
    std::optional<bool> autoClean;
    QStringList buttons;
  };
  // An open invoice leads to nextPayment whatever the setting. When the statuses are all paid,
  // auto clean on gives done, off gives the two table buttons, and unset gives both sets. A void
  // invoice without an open one leaves just print.
  const std::vector<Case> cases = {
      {{"paid", "paid"}, true, {"print", "done"}},
      {{"paid", "paid"}, false, {"print", "dontClearTable", "clearTable"}},
      {{"paid", "paid"}, std::nullopt, {"print", "dontClearTable", "clearTable", "done"}},
      {{"paid", "open"}, std::nullopt, {"print", "nextPayment"}},
      {{"open"}, true, {"print", "nextPayment"}},
      {{"paid", "void", "paid"}, std::nullopt, {"print"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaymentCompleteController::buttonsFor(c.statuses, c.autoClean), c.buttons) << c.buttons.join(",").toStdString();

  PaymentCompleteController::Deps d;
  auto order = std::make_shared<Order>();
  d.order = order;
  EXPECT_EQ(PaymentCompleteController(d).paymentTypeText().toStdString(), "Free");
  // The controllers are made from copies of the same deps, which share this order, so the change
  // is seen by the next one. With no payment the text is "Free"; here the second of two payments
  // names the type.
  order->paymentList.resize(2);
  order->paymentList[1].paymentType = "cash";
  EXPECT_EQ(PaymentCompleteController(d).paymentTypeText().toStdString(), "Cash");
}

TEST(HandheldGiftCardToast, TheBalanceTheGiftCardPaymentFound) {
  using handheld::GiftCardToast;
  struct Case {
    std::optional<double> balance;
    double amount;
    bool paid;
    std::optional<GiftCardToast> toast;
  };
  // A toast appears when a known balance is below the amount, or when there is no balance and no
  // payment. The balance is written with at least one decimal, so 12.5 stays "$12.5" and 10
  // becomes "$10.0". A balance equal to the amount is enough and gives none.
  const std::vector<Case> cases = {
      {12.5, 20, true, GiftCardToast{"Insufficient funds, Account Balance $12.5 is Paid.", 4000}},
      {10.0, 20, true, GiftCardToast{"Insufficient funds, Account Balance $10.0 is Paid.", 4000}},
      {0.0, 20, false, GiftCardToast{"Insufficient funds.", 4000}},
      {std::nullopt, 20, false, GiftCardToast{"Gift card not found", 3000}},
      {std::nullopt, 20, true, std::nullopt},
      {30.0, 20, true, std::nullopt},
      {20.0, 20, true, std::nullopt},  // exactly enough
  };
  for (const Case& c : cases)
    EXPECT_EQ(handheld::giftCardToast(c.balance, c.amount, c.paid), c.toast) << c.balance.value_or(-1) << " " << c.paid;
}

// ---- against the stand-in

Json dueOrder(const char* id, double amount) {
  // The order has one line on the shared seat, so its price is the given amount. The id is a
  // parameter because the tests look the order up by it in the server's table.
  return testing::splitOrder(Json::array({testing::splitSeat(0, Json::array({testing::splitLine("l-a", 1003, amount)}))}),
                             [&](Json& o) {
                               o["id"] = id;
                               o["orderNumber"] = "1024";
                               o["tableName"] = "A3";
                             });
}

struct MethodBed : testing::HandheldBed {
  // The edit runs before the store is loaded, so the loaded settings include it. The receipt
  // sender is likewise put in place before make(), and "/main" is pushed so the payment page has a
  // page beneath it.
  explicit MethodBed(const std::function<void(Json& data)>& editData = {}) {
    if (editData) editData(bed.server.store().table("data"));
    storage().setCreditCardTestMode(true);
    deps.sendEReceipt = [this](std::string contact, std::string channel, std::string id) -> QCoro::Task<> {
      sent.push_back(contact + "|" + channel + "|" + id);
      co_return;
    };
    loadStore();
    signIn("1111");
    make();
    nav().push("/main");
    settle();
  }
  PaymentNotifier& notifier() { return *context->paymentNotifierProvider(); }
  // Writes the order to the server's table, then fetches it through the service so it becomes the
  // one being paid. It returns nothing because ASSERT_TRUE needs a void function.
  void lock(const Json& order) {
    bed.server.store().table("orders")[order["id"].get<std::string>()] = order;
    ASSERT_TRUE(testing::waitFor(context->orderServiceProvider()->getOrderById(order["id"].get<std::string>())));
  }
  // Opens the payment page and waits until it has loaded or has closed itself. The result turns
  // null when the view is destroyed, so tests check it before use, also inside their waits.
  QPointer<PaymentMethodViewController> open() {
    nav().push("/payment");
    page = nav().top<handheld::PaymentPageController>();
    settleUntil([&] { return !page || page->loaded(); });
    return page ? page->methodView() : nullptr;
  }
  std::size_t asked(const char* method, const std::string& path) { return bed.server.requestsTo(method, path).size(); }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (const auto& c : scripted->calls)
      if (c.kind == "toast") out.push_back(c.text);
    return out;
  }
  // Compares just the end of the dialog's address, so the tests need not repeat the folder.
  bool topIs(const char* body) { return topDialog().endsWith(QString::fromLatin1(body)); }
  void answerTop(const QVariant& value = {}) { dialogs().answer(dialogs().topId(), value); }

  QPointer<handheld::PaymentPageController> page;
  std::vector<std::string> sent;
};

TEST(HandheldPaymentMethod, TheEntryFillsFromTheRightRefusesAThirteenCharacterWholePartAndEmpties) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // Turns "<" into the backspace key and passes other texts on as digits, "00" included.
  auto press = [&](const char* k) {
    view->typeKey(std::string(k) == "<" ? VirtualNumberKey::backspace() : VirtualNumberKey::digit(k));
  };
  press("<");
  EXPECT_TRUE(view->amountEmpty());
  // An empty entry shows no text at all, which sets it apart from a typed zero, shown as "$ 0.00".
  EXPECT_EQ(view->amountText().toStdString(), "");
  for (const char* k : {"1", "2", "5"}) press(k);
  EXPECT_EQ(view->amountText().toStdString(), "$ 1.25");
  // The double zero moves the amount two places, from 1.25 to 125.00, and one backspace takes back
  // a single digit, giving 12.50.
  press("00");
  EXPECT_EQ(view->amountText().toStdString(), "$ 125.00");
  press("<");
  EXPECT_EQ(view->amountText().toStdString(), "$ 12.50");
  view->balanceOnClicked();
  EXPECT_TRUE(view->amountEmpty());
  // Eleven nines make 999,999,999.99, whose whole part is 11 characters with its commas. A twelfth
  // would make it 13, so the key is refused and the text stays.
  for (int i = 0; i < 11; ++i) press("9");
  EXPECT_EQ(view->amountText().toStdString(), "$ 999,999,999.99");
  press("9");
  EXPECT_EQ(view->amountText().toStdString(), "$ 999,999,999.99");
}

TEST(HandheldPaymentMethod, QuickCashOffersTheAmountsOfWhatIsDue) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  auto texts = [&] {
    std::vector<std::string> out;
    for (const QVariant& v : view->quickCash()) out.push_back(v.toMap()["text"].toString().toStdString());
    return out;
  };
  // Works on a copy of the held order and hands it back through setPayment, so the view gets a
  // proper update.
  Order o = *t.notifier().value().order;
  o.balanceAmount = 23.40;
  o.totalAmount = 23.40;
  o.paidAmount = 0;
  t.notifier().setPayment(o);
  // 23.40 is rounded up to the next whole amount, 24, and then to larger round sums. At 20.00 the
  // exact amount comes first and the next offer is 50.
  EXPECT_EQ(texts(), (std::vector<std::string>{"$ 24", "$ 25", "$ 30", "$ 40", "$ 50"}));
  o.balanceAmount = 20.00;
  o.totalAmount = 20.00;
  t.notifier().setPayment(o);
  EXPECT_EQ(texts(), (std::vector<std::string>{"$ 20", "$ 50", "$ 100"}));
}

TEST(HandheldPaymentMethod, CashWithAnEmptyEntryPaysTheAmountDueOnceAndShowsTheCompleteDialog) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // Read before paying, since the payment changes what is due.
  const double due = t.notifier().getAmountDue();
  ASSERT_GT(due, 0);
  t.bed.server.clearRequests();
  // A second tap while the first runs starts nothing.
  view->paymentTypeButton(1);
  // Quick cash is tried between the two cash taps to show that the same guard stops it. It must
  // not even fill the entry, as the last check proves.
  view->quickCashOnClicked(50);
  view->paymentTypeButton(1);
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialogShown(); }));
  ASSERT_EQ(t.asked("POST", "/v2/payment/cash"), 1u);
  EXPECT_DOUBLE_EQ(std::stod(t.bed.server.requestsTo("POST", "/v2/payment/cash")[0].queryValue("paid_amount").value_or("0")), due);
  EXPECT_TRUE(t.topIs("PaymentCompleteDialog.qml"));
  const auto kinds = t.scripted->kinds();
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "loading"), kinds.end());
  // The entry stays as it was: empty.
  EXPECT_TRUE(view->amountEmpty());
}

TEST(HandheldPaymentMethod, AZeroEntryPaysTheAmountDueToo) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // A typed zero differs from an empty entry on screen, but the tender treats both as "pay what is
  // due".
  view->typeKey(VirtualNumberKey::digit("0"));
  EXPECT_EQ(view->amountText().toStdString(), "$ 0.00");
  const double due = t.notifier().getAmountDue();
  t.bed.server.clearRequests();
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  ASSERT_EQ(t.asked("POST", "/v2/payment/cash"), 1u);
  EXPECT_DOUBLE_EQ(std::stod(t.bed.server.requestsTo("POST", "/v2/payment/cash")[0].queryValue("paid_amount").value_or("0")), due);
}

TEST(HandheldPaymentMethod, APartialPaymentOffersPrintAndNextPaymentWhichEmptiesTheEntry) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // 1, 0 and 00 make 10.00 against an order of 20, so the order stays open after the payment.
  for (const char* k : {"1", "0", "00"}) view->typeKey(VirtualNumberKey::digit(k));
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialog(); }));
  EXPECT_EQ(t.notifier().value().order->orderStatus, "open");
  EXPECT_EQ(view->completeDialog()->buttons(), (QStringList{"print", "nextPayment"}));
  EXPECT_EQ(view->amountText().toStdString(), "$ 10.00");  // a payment leaves the entry as it was
  // Next payment empties the entry, closes the dialog and stays on the payment page, ready for the
  // rest of the amount.
  testing::waitFor(view->completeDialog()->press("nextPayment"));
  EXPECT_TRUE(view->amountEmpty());
  ASSERT_TRUE(t.settleUntil([&] { return !t.topIs("PaymentCompleteDialog.qml"); }));
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
}

TEST(HandheldPaymentMethod, WithAutoCleanTheTableIsClearedBeforeTheDialogAndDoneReplacesThePage) {
  MethodBed t([](Json& data) { data["posOtherSetting"]["autoCleanTable"] = true; });
  const Json order = dueOrder("order-1", 20);
  // The party is seated so that there is a table to clear; it is stored before the order is
  // fetched.
  standin::seatPartyFor(t.bed.server.store(), order);
  t.lock(order);
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialog(); }));
  EXPECT_EQ(t.asked("POST", "/v2/party/clear"), 1u);
  EXPECT_EQ(view->completeDialog()->buttons(), (QStringList{"print", "done"}));
  // Counted here so the check after "done" sees the one unlock that this button adds.
  const std::size_t unlocks = t.asked("GET", "/api/order/unlock");
  view->completeDialog()->tap("done");
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/dine-in"; }));
  // The payment page is replaced and not covered: with "/main" beneath it, the stack ends as main
  // and dine-in.
  EXPECT_EQ(t.nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
  // Cleared once: done does not clear a table the auto clean cleared.
  EXPECT_EQ(t.asked("POST", "/v2/party/clear"), 1u);
  EXPECT_EQ(t.asked("GET", "/api/order/unlock"), unlocks + 1);
  EXPECT_EQ(t.dialogs().alertCount(), 0);
}

TEST(HandheldPaymentMethod, ARefusedCashTenderClosesTheOverlayAndTheNextTapPays) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  // The refusal is used up by one request, so the second tap gets the server's normal answer.
  t.bed.server.replyOnce("POST", "/v2/payment/cash", standin::StandinReply::json({{"message", "no"}}, 400));
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  const auto kinds = t.scripted->kinds();
  ASSERT_NE(std::find(kinds.begin(), kinds.end(), "loading"), kinds.end());
  // The last overlay call must be the dismissal, or the screen would stay covered after the
  // refusal.
  EXPECT_EQ(kinds.back(), "dismiss");
  EXPECT_FALSE(view->completeDialogShown());
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialogShown(); }));
  EXPECT_EQ(t.asked("POST", "/v2/payment/cash"), 2u);
}

TEST(HandheldPaymentMethod, TwoQuickCashTapsGiveOneTender) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  view->quickCashOnClicked(50);
  view->quickCashOnClicked(50);
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialogShown(); }));
  // The extra time lets a second tender, if one had been started, reach the server before the
  // count.
  t.settle(100ms);
  EXPECT_EQ(t.asked("POST", "/v2/payment/cash"), 1u);
  // Quick cash writes its amount into the entry, where it stays after the payment.
  EXPECT_EQ(view->amountText().toStdString(), "$ 50.00");
}

TEST(HandheldPaymentMethod, AnOrderPaidElsewhereChargesNothing) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // Changed on the server after the view has opened, so the view's copy still says the order is
  // open. The tender must learn the new status before it charges.
  t.bed.server.store().table("orders")["order-1"]["orderStatus"] = "paid";
  t.bed.server.clearRequests();
  ASSERT_TRUE(testing::waitFor(view->tapTender(1)));
  EXPECT_EQ(t.asked("POST", "/v2/payment/cash"), 0u);
  EXPECT_EQ(t.toasts(), std::vector<std::string>{"Order has been paid!"});
  EXPECT_FALSE(view->completeDialogShown());
}

TEST(HandheldPaymentMethod, AGiftCardDialogClosedEmptyStartsNoPayment) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  view->paymentTypeButton(5);
  ASSERT_TRUE(t.settleUntil([&] { return t.topIs("EnterGiftCard.qml"); }));
  // An empty string is a closed dialog without a number, not a dismissed one. The guard must
  // become free again with no request made and no number kept.
  t.answerTop(QString());
  ASSERT_TRUE(t.settleUntil([&] { return view && !view->guard()->busy(); }));
  EXPECT_EQ(t.asked("POST", "/v2/payment/gift-card"), 0u);
  EXPECT_TRUE(t.context->tenderInputs()->giftCardNumber.value().empty());
}

TEST(HandheldPaymentMethod, TheCardRoadEndToEnd) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  view->paymentTypeButton(3);
  ASSERT_TRUE(t.settleUntil([&] { return view && view->tipPage(); }));
  EXPECT_EQ(t.nav().topController(), view->tipPage()->parent());  // pushed without a name
  // This pointer becomes null when the page is destroyed, which is how the test sees that the tip
  // page closed after the sale.
  QPointer<CreditCardPaymentPageController> tip = view->tipPage();
  tip->skip();
  // Lets the wait of 500 ms before the confirm pass. This page runs on real time, unlike the tip
  // page tests above.
  t.settle(500ms);
  ASSERT_TRUE(t.settleUntil([&] { return t.topIs("CreditCardAlert.qml"); }));
  // The alert cannot be closed by a tap beside it.
  t.dialogs().barrierTapped(t.dialogs().topId());
  t.settle();
  EXPECT_TRUE(t.topIs("CreditCardAlert.qml"));
  ASSERT_TRUE(t.settleUntil([&] { return t.topIs("CreditCardReceiptPage.qml"); }, 8000));
  EXPECT_EQ(t.asked("POST", "/v2/payment/credit-card"), 1u);
  EXPECT_FALSE(tip);  // the tip page closed
  EXPECT_EQ(t.nav().currentRoute(), "/payment");
  // The complete dialog comes after the receipt page has been answered, not together with it.
  t.answerTop(true);  // the receipt page's own close
  ASSERT_TRUE(t.settleUntil([&] { return view && view->completeDialogShown(); }));
  EXPECT_TRUE(t.topIs("PaymentCompleteDialog.qml"));
}

TEST(HandheldPaymentMethod, ASaleTheServerDoesNotRecordKeepsTheTipPageAndTheNextConfirmRecordsIt) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  t.bed.server.clearRequests();
  // One failure is queued for the recording of the sale, so the card step succeeds and its
  // recording does not.
  t.bed.server.replyOnce("POST", "/v2/payment/credit-card", standin::StandinReply::json({{"message", "down"}}, 500));
  view->paymentTypeButton(3);
  ASSERT_TRUE(t.settleUntil([&] { return view && view->tipPage(); }));
  QPointer<CreditCardPaymentPageController> tip = view->tipPage();
  tip->skip();
  t.settle(500ms);
  // The post is recorded before its failure has been handled, so the wait asks for both the
  // request and a free guard.
  ASSERT_TRUE(t.settleUntil([&] { return view && !view->guard()->busy() && t.asked("POST", "/v2/payment/credit-card") == 1; }, 8000));
  ASSERT_TRUE(t.settleUntil([&] { return !t.topIs("CreditCardAlert.qml"); }));
  const auto toasts = t.toasts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "Payment failed. Please try again."), toasts.end());
  ASSERT_TRUE(tip);
  EXPECT_EQ(t.nav().topController(), view->tipPage()->parent());  // pushed without a name
  EXPECT_FALSE(view->completeDialogShown());

  // Confirming again posts the kept approval.
  while (t.dialogs().alertCount() > 0) t.dialogs().acceptAlert();
  tip->skip();
  t.settle(500ms);
  ASSERT_TRUE(t.settleUntil([&] { return t.topIs("CreditCardReceiptPage.qml"); }, 8000));
  EXPECT_EQ(t.asked("POST", "/v2/payment/credit-card"), 2u);
  EXPECT_FALSE(tip);
}

TEST(HandheldReceiptChoice, NoReceiptPrintAndTextThenBack) {
  MethodBed t;
  t.lock(dueOrder("order-1", 20));
  auto view = t.open();
  ASSERT_TRUE(view);
  // One set of deps serves the blocks below, and each block makes its own page from it because a
  // finished page is done.
  handheld::CreditCardReceiptPageController::Deps d;
  d.notifier = &t.notifier();
  d.dialogs = &t.dialogs();
  d.textOrEmail.send = t.deps.sendEReceipt;
  d.textOrEmail.orderId = [] { return std::string("order-1"); };
  EXPECT_EQ(handheld::CreditCardReceiptPageController(d).amountText().toStdString(), "$0.00");
  using Option = handheld::CreditCardReceiptPageController::ReceiptOption;
  {
    handheld::CreditCardReceiptPageController page(d);
    QSignalSpy finished(&page, &handheld::CreditCardReceiptPageController::finished);
    testing::waitFor(page.receiptOptionOnSelected(Option::noReceipt));
    EXPECT_EQ(finished.size(), 1);
  }
  {
    // Print ends the page at once; the print runs on.
    handheld::CreditCardReceiptPageController page(d);
    QSignalSpy finished(&page, &handheld::CreditCardReceiptPageController::finished);
    page.select(int(Option::print));
    EXPECT_EQ(finished.size(), 1);
  }
  {
    handheld::CreditCardReceiptPageController page(d);
    QSignalSpy finished(&page, &handheld::CreditCardReceiptPageController::finished);
    page.select(int(Option::text));
    ASSERT_TRUE(t.settleUntil([&] { return t.topIs("TextOrEmailPage.qml"); }));
    // The default answer is an invalid value, the same one that the contact page gives for back.
    // The receipt page must stay open and free its guard, so that the e-mail choice below can
    // start on the same page.
    t.answerTop();  // back
    ASSERT_TRUE(t.settleUntil([&] { return !page.guard()->busy(); }));
    EXPECT_EQ(finished.size(), 0);
    page.select(int(Option::email));
    ASSERT_TRUE(t.settleUntil([&] { return t.topIs("TextOrEmailPage.qml"); }));
    // "confirm" is the value the contact page finishes with after sending, and it is what ends the
    // receipt page as well.
    t.answerTop(QStringLiteral("confirm"));
    ASSERT_TRUE(t.settleUntil([&] { return finished.size() == 1; }));
  }
}

}  // namespace
}  // namespace kelth
