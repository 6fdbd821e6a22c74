// The handheld split-check page against the stand-in local server: the
// tabs and their merges, cancel, confirm and confirm and print; the even
// split's previews, count and refusals; the split by dish's checks, shares,
// pages and bodies; the split by amount's cents, refusals and bodies.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>

#include "payments/notifier/payment_notifier.h"
#include "records/catalog/data.h"
#include "services/order/current_order.h"
#include "services/order/order_list_services.h"
#include "records/order/order.h"
#include "services/store/store_data.h"
#include "ui/controls/dialog_service.h"
#include "ui/controls/number_keys.h"
#include "ui/handheld/handheld_routes.h"
#include "ui/handheld/payment_page_controller.h"
#include "ui/handheld/split_check_page.h"
#include "ui/handheld/split_custom_view.h"
#include "ui/handheld/split_dish_view.h"
#include "ui/handheld/split_evenly_view.h"
#include "tests/ui/handheld/handheld_test_support.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using handheld::SplitCheckPageController;
using handheld::SplitCustomViewController;
using handheld::SplitDishViewController;
using handheld::SplitEvenlyViewController;

// The tests count and read requests by exact path, and a good many expect zero. If the page moved
// to another path, those zero checks would pass without proving anything, so these must follow the
// code.
const char* const kHhEvenly = "/v2/order/split/evenly";
const char* const kHhItem = "/v2/order/split/item";
const char* const kHhCustom = "/v2/order/split/custom";
const char* const kHhMerge = "/v2/order/merge-items";
const char* const kHhUnmerge = "/v2/order/unmerge-items";
const char* const kHhPrinted = "/v2/order/print";

// An order of 10.00 for `guests`: a soup of 6.00 and a coke of 4.00 on seat 0.
Json hhTenDollarOrder(std::int64_t guests) {
  // The amounts are written into the order and not summed from its lines. A test that swaps the
  // seat list for dearer lines has to set the subtotal, total, tax and balance itself.
  return testing::splitOrder(
      Json::array({testing::splitSeat(0, Json::array({testing::splitLine("l-a", 1003, 6.0),
                                                      testing::splitLine("l-c", 1005, 4.0)}))}),
      [&](Json& o) {
        o["numOfGuest"] = guests;
        o["subtotalAmount"] = 10.0;
        o["totalAmount"] = 10.0;
        o["balanceAmount"] = 10.0;
        o["totalTaxAmount"] = 0.0;
        o["serviceChargeAmount"] = 0.0;
        o["tipsAmount"] = 0.0;
        o["gratutityAmount"] = 0.0;
        o["totalDiscountAmount"] = 0.0;
        o["totalSurchargeAmount"] = 0.0;
      });
}

struct HhSplitBed : testing::HandheldBed {
  // Order matters here: the server's table is changed before loadStore() so that the loaded store
  // has the receipt, and the user is signed in before the shell goes to /main, which lies under
  // the split page.
  HhSplitBed() {
    // A sales receipt on a network printer, for confirm and print.
    Json& data = bed.server.store().table("data");
    data["virtualReceipts"] = Json::array({{{"id", "vr-sales"}, {"salesReceiptID", "sr-1"}}});
    // The printer is tied to the receipt only by this id, which has to equal the id in
    // virtualReceipts.
    data["printers"][0]["virtualReceiptID"] = "vr-sales";
    loadStore();
    signIn("2222");
    make();
    nav().push("/main");
    settle();
  }
  // `order` stored and locked as the terminal's current order, then the page opened for it.
  QPointer<SplitCheckPageController> open(const Json& order) {
    // The order needs a string id, because the id is both its key in the server's table and what
    // the fetch asks for.
    const std::string id = order["id"].get<std::string>();
    bed.server.store().table("orders")[id] = order;
    EXPECT_TRUE(testing::waitFor(context->orderServiceProvider()->getOrderById(id)));
    // The page gets its own copy of the order as it stood after the fetch, so later changes to the
    // current order do not reach it through this pointer.
    auto held = std::make_shared<const Order>(*context->currentOrder()->value());
    nav().push("/split-check", QVariant::fromValue(handheld::splitCheckPage(*shell, held)));
    settle();
    auto* holder = nav().top<handheld::HandheldPageHolder>();
    // Loading the store, signing in and fetching the order have sent requests of their own.
    // Clearing them here lets each test count from the moment the page is open.
    bed.server.clearRequests();
    bed.printServer.clearRequests();
    // The route's top entry is a holder, and the split controller sits inside it. The QPointer
    // turns null once the controller is deleted, which lets a test see that the page was replaced.
    return holder ? qobject_cast<SplitCheckPageController*>(holder->pageController()) : nullptr;
  }
  // Works on a copy of the cached data and sets that copy back, so the other settings keep their
  // values. The tests call it before open(), so the page is built with the setting already in
  // place.
  void groupLikeProducts(bool on) {
    auto data = std::make_shared<Data>(*context->storeData()->cachedData());
    if (!data->posDisplaySetting) data->posDisplaySetting = PosDisplaySetting{};
    data->posDisplaySetting->groupSameProduct = on;
    context->storeData()->setCachedData(data);
  }
  // Bodies come in the order the server recorded the requests, so comparing the whole vector
  // checks number, order and content at once.
  std::vector<Json> bodies(const char* path) {
    std::vector<Json> out;
    for (const auto& r : bed.server.requestsTo("POST", path)) out.push_back(r.json());
    return out;
  }
  std::size_t posts(const char* path) { return bed.server.requestsTo("POST", path).size(); }
  // The paths of the requests among `paths`, in the order they came.
  std::vector<std::string> among(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    // Requests to other paths are dropped, so unrelated traffic between two of interest does not
    // upset a comparison of their order.
    for (const auto& r : bed.server.requests())
      if (std::find(paths.begin(), paths.end(), r.path) != paths.end()) out.push_back(r.path);
    return out;
  }
  std::string tr(const char* key) { return context->translations()->tr(key); }
  // Gives an empty string when no toast is up, so comparing with a translated text fails both for
  // a missing toast and for a wrong one.
  std::string toast() { return dialogs().toastVisible() ? dialogs().toastText().toStdString() : std::string(); }
  template <class V>
  V* view(const QPointer<SplitCheckPageController>& page) {
    // Null when the page is gone or when another kind of view is shown, so the tests also use it
    // to check which tab is open.
    return page ? qobject_cast<V*>(page->shownView()) : nullptr;
  }
  // The dish view with its unmerge answered.
  QPointer<SplitDishViewController> dishReady(const QPointer<SplitCheckPageController>& page) {
    page->selectTab(SplitCheckPageController::dish);
    QPointer<SplitDishViewController> v = view<SplitDishViewController>(page);
    // The wait also ends when there is no dish view, so a failed tab change comes back as null at
    // once and does not run into the time limit.
    EXPECT_TRUE(settleUntil([&] { return !v || v->ready(); }));
    return v;
  }
};

QVariantMap hhDigitKey(const char* text) { return keyToVariant(VirtualNumberKey::digit(text)); }

TEST(HandheldSplitCheck, AnImmediateConfirmSplitsByTheGuestsAndOpensThePayment) {
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(4));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->tab(), SplitCheckPageController::evenly);
  // No count was picked, so the 4 in the body can only come from the order's guests.
  page->confirm();
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  EXPECT_EQ(t.bodies(kHhEvenly), std::vector<Json>{Json({{"splitCount", 4}})});
  EXPECT_FALSE(page);  // replaced, not kept under the payment page
}

TEST(HandheldSplitCheck, ATabChangeAsksTheMergeUnlessToByDishAndOnlyWhenGrouping) {
  for (const bool grouping : {false, true}) {
    SCOPED_TRACE(grouping);
    HhSplitBed t;
    t.groupLikeProducts(grouping);
    auto page = t.open(hhTenDollarOrder(2));
    page->selectTab(SplitCheckPageController::custom);
    t.settle();
    ASSERT_TRUE(t.view<SplitCustomViewController>(page));
    // Asked although nothing was unmerged; sent only when the store groups.
    t.settleUntil([&] { return t.posts(kHhMerge) > 1; }, 500);
    // The wait above is for one merge more than expected and its result is ignored. It only gives
    // a surplus request time to arrive; this line is what judges.
    EXPECT_EQ(t.posts(kHhMerge), grouping ? 1u : 0u);
    // To by dish: the unmerge, no merge; leaving it: its own merge and the page's.
    page->selectTab(SplitCheckPageController::dish);
    ASSERT_TRUE(t.settleUntil([&] { return t.posts(kHhUnmerge) == 1; }));
    t.settleUntil([&] { return t.posts(kHhMerge) > 1; }, 300);
    EXPECT_EQ(t.posts(kHhMerge), grouping ? 1u : 0u);
    page->selectTab(SplitCheckPageController::evenly);
    t.settleUntil([&] { return t.posts(kHhMerge) > 3; }, 500);
    // The count runs on from the first tab change: 1 merge then, plus 2 on leaving the dish tab,
    // makes 3. Waiting for more than 3 gives a fourth the chance to show itself.
    EXPECT_EQ(t.posts(kHhMerge), grouping ? 3u : 0u);
    EXPECT_TRUE(t.view<SplitEvenlyViewController>(page));
  }
}

TEST(HandheldSplitCheck, AConfirmRightAfterATabChangeIsHeardOnlyByTheShownView) {
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(4));
  page->selectTab(SplitCheckPageController::custom);
  page->confirm();  // the even view, still to be deleted, would split by 4
  t.settle();
  EXPECT_EQ(t.posts(kHhEvenly), 0u);
  // The amount view refuses because it has no amounts. Its toast shows that the confirm did reach
  // the shown view and was not merely lost.
  EXPECT_EQ(t.toast(), t.tr("splitNoAmounts"));
}

TEST(HandheldSplitCheck, CancelFromEveryTabOpensTheMapThenMergesThenUnlocks) {
  for (const int tab : {0, 1, 2}) {
    SCOPED_TRACE(tab);
    HhSplitBed t;
    t.groupLikeProducts(true);
    auto page = t.open(hhTenDollarOrder(2));
    // The dish tab is cancelled only after its unmerge was answered, so the merge that follows has
    // a finished unmerge to undo.
    if (tab == SplitCheckPageController::dish) t.dishReady(page);
    else page->selectTab(tab);
    // The tab change's merge has arrived.
    ASSERT_TRUE(t.settleUntil([&] { return t.posts(kHhMerge) == (tab == SplitCheckPageController::custom ? 1u : 0u); }));
    t.settle();
    // Drops the tab change's own merge, so that what is counted below comes from the cancel alone.
    t.bed.server.clearRequests();
    page->cancel();
    // Read straight after the cancel with no settling between: the map opens at once and does not
    // wait for the merge or the unlock to be answered.
    EXPECT_EQ(t.nav().currentRoute(), "/dine-in");
    ASSERT_TRUE(t.settleUntil([&] { return t.among({kHhMerge, "/api/order/unlock"}).size() == 2; }));
    t.settle();
    // Compared again after settling, as a whole list: a second merge or a second unlock arriving
    // late would fail here, and so would the reverse order.
    EXPECT_EQ(t.among({kHhMerge, "/api/order/unlock"}), (std::vector<std::string>{kHhMerge, "/api/order/unlock"}));
    EXPECT_EQ(t.posts(kHhEvenly) + t.posts(kHhItem) + t.posts(kHhCustom), 0u);
  }
  // Without grouping only the unlock goes.
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(2));
  page->cancel();
  ASSERT_TRUE(t.settleUntil([&] { return !t.among({"/api/order/unlock"}).empty(); }));
  t.settle();
  EXPECT_EQ(t.among({kHhMerge, "/api/order/unlock"}), std::vector<std::string>{"/api/order/unlock"});
}

TEST(HandheldSplitCheck, ASecondConfirmWhileTheSplitRunsSendsNothing) {
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(3));
  // Holding the answer keeps the first split running for as long as the test needs, so the next
  // two calls surely fall into that time.
  t.bed.server.holdRequestsTo("POST", kHhEvenly);
  page->confirm();
  ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.heldRequests() == 1; }));
  page->confirm();
  page->confirmAndPrint();
  t.settle();
  EXPECT_EQ(t.bed.server.heldRequests(), 1u);
  EXPECT_TRUE(page->shownView()->busy());
  t.bed.server.releaseHeldRequests();
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  EXPECT_EQ(t.posts(kHhEvenly), 1u);
  // The refused print asked nothing either.
  t.settleUntil([&] { return false; }, 1500);
  // The condition above is never true, so the full 1500 ms pass. That is longer than the one
  // second between prints, so a delayed print would have been seen.
  EXPECT_EQ(t.posts(kHhPrinted), 0u);
}

TEST(HandheldSplitCheck, ConfirmAndPrintPrintsTheNewGroupOnlyAfterTheSplitOneSecondApart) {
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(3));
  // The held split separates two cases: printing started by the tap and printing started by the
  // split's answer. Only the second may happen.
  t.bed.server.holdRequestsTo("POST", kHhEvenly);
  page->confirmAndPrint();
  ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.heldRequests() == 1; }));
  // Nothing is printed while the split has not answered.
  t.settleUntil([&] { return false; }, 1500);
  EXPECT_EQ(t.posts(kHhPrinted), 0u);
  t.bed.server.releaseHeldRequests();
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  auto* payment = t.nav().top<handheld::PaymentPageController>();
  ASSERT_TRUE(payment);
  // One fetch of each new check, one second apart, each then printed.
  std::vector<qint64> fetched;
  // Started once the payment page is up. Only differences between stamps are used, so the moment
  // of starting does not matter.
  QElapsedTimer clock;
  clock.start();
  std::size_t seen = 0;
  // Reads the ids of the new checks from the payment notifier. While it has no orders the list is
  // empty, so the fetch count below stays at zero and polling goes on.
  const auto group = [&] {
    std::vector<std::string> ids;
    for (const auto& s : t.context->paymentNotifierProvider()->value().orders.value_or(std::vector<SimpleOrder>{}))
      ids.push_back(s.id);
    return ids;
  };
  ASSERT_TRUE(t.settleUntil(
      [&] {
        // n is the number of fetches over the whole group and seen is how many already have a
        // time. Each new one is stamped at the poll that finds it, so two fetches sent together
        // would get nearly equal stamps and fail the gap checks.
        std::size_t n = 0;
        for (const auto& id : group()) n += t.bed.server.requestsTo("GET", "/api/order/" + id).size();
        for (; seen < n; ++seen) fetched.push_back(clock.elapsed());
        return n >= 3;
      },
      8000));
  ASSERT_EQ(group().size(), 3u);
  // The limit is 800 and not 1000 because the stamps are taken when polled: a fetch noticed late
  // makes the gap to the next one look shorter than it was.
  EXPECT_GE(fetched[1] - fetched[0], 800);
  EXPECT_GE(fetched[2] - fetched[1], 800);
  ASSERT_TRUE(t.settleUntil([&] { return t.posts(kHhPrinted) == 3; }));
  std::vector<std::string> printed;
  for (const Json& b : t.bodies(kHhPrinted)) printed.push_back(b["orderID"].get<std::string>());
  // Equal lists mean that each check was printed once and in the group's order.
  EXPECT_EQ(printed, group());
}

TEST(HandheldSplitEvenly, FourGuestsGiveFourQuarterPreviewsWithUndividedOptions) {
  HhSplitBed t;
  Json order = hhTenDollarOrder(4);
  Json three = testing::splitLine("l-three", 1003, 30.0);
  // Quantity 3 among 4 guests does not divide evenly, and the line total of 30.00 does, which
  // shows which of the two the preview divides.
  three["quantity"] = 3;
  three["modifierList"] = Json::array({{{"modifierItemID", 2001}, {"quantity", 2}, {"totalAmount", 1.5}, {"price", 0.75}}});
  order["seatList"] = Json::array({testing::splitSeat(0, Json::array({three}))});
  order["subtotalAmount"] = 30.0;
  order["totalAmount"] = 33.0;
  order["totalTaxAmount"] = 3.0;
  order["balanceAmount"] = 0.0;
  auto page = t.open(order);
  auto* v = t.view<SplitEvenlyViewController>(page);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->count(), 4);
  ASSERT_EQ(v->previews().size(), 4);
  // Card 3 is the last of the four, so this also shows that the last share gets the same figures
  // as a plain quarter.
  const QVariantMap card = v->previews()[3].toMap();
  const QVariantMap line = card["seats"].toList()[0].toMap()["lines"].toList()[0].toMap();
  // The quantity is shown as 1 and not as 3/4; only the amount is divided, 30.00 / 4 = 7.50.
  EXPECT_EQ(line["quantity"].toString(), "1");
  EXPECT_EQ(line["amount"].toString(), "$7.50");
  const QVariantList rows = line["rows"].toList();
  ASSERT_EQ(rows.size(), 1);
  // The option keeps its full total of 1.50 and its quantity of 2; a divided one would read 0.38
  // or so.
  EXPECT_TRUE(rows[0].toMap()["text"].toString().endsWith(" ($1.50) x2")) << rows[0].toMap()["text"].toString().toStdString();
  // A single seat has no band.
  EXPECT_FALSE(card["seats"].toList()[0].toMap()["heading"].toBool());
  std::map<QString, QVariantMap> cells;
  for (const QVariant& c : card["amounts"].toList()) cells[c.toMap()["key"].toString()] = c.toMap();
  // Each amount is divided by itself: 30.00 / 4 = 7.50, 3.00 / 4 = 0.75 and 33.00 / 4 = 8.25. The
  // order's balance of 0.00 is marked empty.
  EXPECT_EQ(cells["subTotal"]["value"].toString(), "$7.50");
  EXPECT_EQ(cells["tax"]["value"].toString(), "$0.75");
  EXPECT_EQ(cells["total"]["value"].toString(), "$8.25");
  EXPECT_TRUE(cells["balance"]["empty"].toBool());
}

TEST(HandheldSplitEvenly, SeatsBandedAndThirdsRoundedAlike) {
  HhSplitBed t;
  Json order = hhTenDollarOrder(3);
  // Seat 0 stands for what the table shares and gets the shared label, while seat 2 is labelled
  // with its own number, not with its place in the list.
  order["seatList"] = Json::array({testing::splitSeat(0, Json::array({testing::splitLine("l-a", 1003, 6.0)})),
                                   testing::splitSeat(2, Json::array({testing::splitLine("l-c", 1005, 4.0)}))});
  auto page = t.open(order);
  auto* v = t.view<SplitEvenlyViewController>(page);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->previews().size(), 3);
  const QVariantList seats = v->previews()[0].toMap()["seats"].toList();
  ASSERT_EQ(seats.size(), 2);
  EXPECT_EQ(seats[0].toMap()["label"].toString().toStdString(), t.tr("Share"));
  EXPECT_TRUE(seats[0].toMap()["shared"].toBool());
  EXPECT_EQ(seats[1].toMap()["label"].toString().toStdString(), t.tr("Seat") + " 2");
  // 10.00 / 3 is rounded to 3.33 on the last card too. The cards then add up to 9.99: the previews
  // do not give the odd cent to one of them.
  for (const QVariant& c : v->previews()[2].toMap()["amounts"].toList())
    if (c.toMap()["key"] == "total") EXPECT_EQ(c.toMap()["value"].toString(), "$3.33");
}

TEST(HandheldSplitEvenly, CountsBelowTwoAreRefusedWithAToastAndNothingSent) {
  for (const int guests : {0, 1}) {
    SCOPED_TRACE(guests);
    HhSplitBed t;
    auto page = t.open(hhTenDollarOrder(guests));
    auto* v = t.view<SplitEvenlyViewController>(page);
    ASSERT_TRUE(v);
    // A guest count of 0 or 1 is taken as it stands and not raised to 2, so there are no previews
    // or one, and the refusal comes only at the confirm.
    EXPECT_EQ(v->count(), guests);
    EXPECT_EQ(v->previews().size(), guests);
    page->confirm();
    t.settle();
    EXPECT_EQ(t.toast(), t.tr("splitCountTooSmall"));
    // If the key had no translation and came back as itself, the comparison above could still
    // pass; this line rules that out.
    EXPECT_NE(t.toast(), "splitCountTooSmall");
    EXPECT_EQ(t.posts(kHhEvenly), 0u);
    EXPECT_EQ(t.nav().currentRoute(), "/split-check");
    // A picked count then splits.
    v->pickCount(2);
    // The second confirm has to work on the same view, so a refusal must not leave it busy.
    page->confirm();
    ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
    EXPECT_EQ(t.bodies(kHhEvenly), std::vector<Json>{Json({{"splitCount", 2}})});
  }
}

TEST(HandheldSplitEvenly, PickingACountRebuildsThePreviewsAndShowsTheFirst) {
  HhSplitBed t;
  auto page = t.open(hhTenDollarOrder(4));
  auto* v = t.view<SplitEvenlyViewController>(page);
  ASSERT_TRUE(v);
  // Moves to the last of the four pages first, since a return to page 0 can only be seen from
  // another page.
  v->carousel()->viewSettled(3);
  ASSERT_EQ(v->carousel()->currentPage(), 3);
  v->pickCount(100);
  EXPECT_EQ(v->count(), 100);
  EXPECT_EQ(v->previews().size(), 100);
  EXPECT_EQ(v->carousel()->currentPage(), 0);
  // Outside the chooser's numbers nothing changes.
  for (const int refused : {1, 101}) v->pickCount(refused);
  // 100 was taken, and 1 and 101 lie just outside what the chooser offers. A refused number leaves
  // the count as it was and does not move it to the nearest allowed one.
  EXPECT_EQ(v->count(), 100);
  // A return to the tab starts again at the guests.
  page->selectTab(SplitCheckPageController::custom);
  page->selectTab(SplitCheckPageController::evenly);
  // The view is looked up anew because leaving the tab discards the old one; v must not be used
  // from here on. The new view starts from the 4 guests, not from the picked 100.
  EXPECT_EQ(t.view<SplitEvenlyViewController>(page)->count(), 4);
}

// Seat 0: l-a (soup), l-b (dumplings, 2 unmerged into two lines), a divider
// and a deleted line; seat 1: l-c.
struct HhDishBed : HhSplitBed {
  QPointer<SplitCheckPageController> page;
  QPointer<SplitDishViewController> dish;
  HhDishBed() {
    page = open(testing::splitDishOrder());
    dish = dishReady(page);
  }
  std::string secondDumpling() {
    // The copy made by the unmerge has an id the test cannot know beforehand, only its prefix. An
    // empty string means that no such line is listed.
    for (const auto& seat : dish->original()) {
      for (const QVariant& l : seat.toMap()["lines"].toList()) {
        const QString id = l.toMap()["id"].toString();
        if (id.startsWith("line-")) return id.toStdString();
      }
    }
    return {};
  }
  // Gives an empty map for a line that is not listed. Its flags would then read as false, so a
  // test for absence has to use isEmpty().
  QVariantMap originalRow(const QString& id) {
    for (const auto& seat : dish->original())
      for (const QVariant& l : seat.toMap()["lines"].toList())
        if (l.toMap()["id"] == id) return l.toMap();
    return {};
  }
  // Looks through all pages, because a check may lie on a later one than the page shown.
  QVariantMap checkRow(const QString& number, const QString& id) {
    for (const QVariant& p : dish->pages())
      for (const QVariant& c : p.toMap()["checks"].toList())
        if (c.toMap()["number"] == number)
          for (const QVariant& l : c.toMap()["lines"].toList())
            if (l.toMap()["id"] == id) return l.toMap();
    return {};
  }
};

TEST(HandheldSplitDish, StartsUnmergedWithTwoChecksAndListsNoDeletedLine) {
  HhDishBed t;
  ASSERT_TRUE(t.dish && t.dish->ready());
  EXPECT_EQ(t.posts(kHhUnmerge), 1u);
  ASSERT_EQ(t.dish->book().checks().size(), 2u);
  EXPECT_EQ(t.dish->book().checks()[0].number, "1");
  EXPECT_EQ(t.dish->book().checks()[1].number, "2");
  EXPECT_TRUE(t.originalRow("l-gone").isEmpty());
  EXPECT_FALSE(t.secondDumpling().empty());  // the unmerged copy of l-b
  // Tapping an id that is not in the list selects nothing, so a deleted line cannot get into a
  // check this way.
  t.dish->originalItemOnClicked("l-gone");
  EXPECT_TRUE(t.dish->book().selection().empty());
  const QVariantMap header = t.dish->pages()[0].toMap()["checks"].toList()[0].toMap();
  EXPECT_EQ(header["title"].toString().toStdString(), t.tr("orderNum") + ": 1");
}

TEST(HandheldSplitDish, ASharedLineShowsItsShareAndKeepsItAfterOneRemoval) {
  HhDishBed t;
  // Two lines into check 1: both listed there, barred in the original, the selection empty.
  t.dish->originalItemOnClicked("l-a");
  t.dish->originalItemOnClicked("l-c");
  EXPECT_TRUE(t.originalRow("l-a")["selected"].toBool());
  // Tapping a check moves the whole selection into it and clears the selection. The lines stay in
  // the original list, marked as placed, and can be selected again for another check.
  t.dish->splitItemClicked("1");
  EXPECT_TRUE(t.dish->book().selection().empty());
  EXPECT_TRUE(t.originalRow("l-a")["placed"].toBool());
  EXPECT_EQ(t.checkRow("1", "l-a")["quantity"].toString(), "1");
  // l-a again, with l-c into check 2 too; then l-a once more into check 1, which holds it.
  t.dish->originalItemOnClicked("l-a");
  t.dish->splitItemClicked("2");
  // The share is the quantity over the number of checks holding the line: 1 in two checks reads
  // 1/2. Check 1 changes too, although only check 2 was tapped.
  EXPECT_EQ(t.checkRow("1", "l-a")["quantity"].toString(), "1/2");
  EXPECT_EQ(t.checkRow("2", "l-a")["quantity"].toString(), "1/2");
  t.dish->originalItemOnClicked("l-a");
  t.dish->originalItemOnClicked(QString::fromStdString(t.secondDumpling()));
  t.dish->splitItemClicked("1");
  // Check 1 already held l-a, so the second placing does not count twice: l-a is still in 2
  // checks, and check 1 has l-a, l-c and the second dumpling, 3 lines.
  EXPECT_EQ(t.dish->countSplit("l-a"), 2);
  EXPECT_EQ(t.dish->book().checks()[0].lines.size(), 3u);
  // Out of check 1: check 2 keeps it with its plain quantity, the bar stays.
  t.dish->removeSplitItemOnClicked("1", "l-a");
  EXPECT_TRUE(t.checkRow("1", "l-a").isEmpty());
  EXPECT_EQ(t.checkRow("2", "l-a")["quantity"].toString(), "1");
  // The mark depends on whether some check still holds the line, and check 2 does.
  EXPECT_TRUE(t.originalRow("l-a")["placed"].toBool());
}

TEST(HandheldSplitDish, AThirdCheckFillsThePageAndAddsADotsPageAFourthOpensAnother) {
  HhDishBed t;
  // Describes each page as its number of checks and whether it offers the button for a new check.
  auto shape = [&] {
    std::vector<std::pair<int, bool>> pages;
    for (const QVariant& p : t.dish->pages())
      pages.push_back({int(p.toMap()["checks"].toList().size()), p.toMap()["addMore"].toBool()});
    return pages;
  };
  using Shape = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(shape(), (Shape{{2, true}}));
  EXPECT_LT(t.dish->checksOnPage(), 3);
  t.dish->newCheck();
  // A page takes three checks. The third uses up the button's place, so the button moves to a page
  // of its own that holds no check yet.
  EXPECT_EQ(shape(), (Shape{{3, false}, {0, true}}));
  EXPECT_EQ(t.dish->checksOnPage(), 3);
  EXPECT_EQ(t.dish->pageCount(), 1);  // two dots
  t.dish->newCheck();
  EXPECT_EQ(shape(), (Shape{{3, false}, {1, true}}));
  // The count covers pages with checks on them: 3 checks gave 1, although a second page with only
  // the button was there, and 4 checks give 2.
  EXPECT_EQ(t.dish->pageCount(), 2);
  EXPECT_EQ(t.dish->currentPage(), 0);  // adding does not move the pager
}

TEST(HandheldSplitDish, ConfirmSendsOnlyChecksHoldingLines) {
  HhDishBed t;
  const std::string copy = t.secondDumpling();
  t.dish->newCheck();
  t.dish->newCheck();
  // Check 1: l-a and l-b; check 2 tapped with nothing; check 3 emptied again; check 4 never tapped.
  t.dish->originalItemOnClicked("l-a");
  t.dish->originalItemOnClicked("l-b");
  t.dish->splitItemClicked("1");
  t.dish->splitItemClicked("2");
  t.dish->originalItemOnClicked("l-c");
  t.dish->splitItemClicked("3");
  t.dish->removeSplitItemOnClicked("3", "l-c");
  t.dish->originalItemOnClicked(QString::fromStdString(copy));
  t.dish->originalItemOnClicked("l-a");
  t.dish->splitItemClicked("5");  // no such check: nothing placed
  // The tap on the missing check 5 leaves both lines selected, so the next tap can still place
  // them in check 4.
  EXPECT_EQ(t.dish->book().selection().size(), 2u);
  t.dish->splitItemClicked("4");
  t.dish->removeSplitItemOnClicked("4", QString::fromStdString(copy));
  t.page->confirm();
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  // Checks 2 and 3 hold nothing and are left out, with no empty list in their place. Check 4 keeps
  // l-a after losing the copy, so l-a is sent in both lists, by id alone and without its share.
  EXPECT_EQ(t.bodies(kHhItem), std::vector<Json>{Json({{"splits", Json::array({Json::array({"l-a", "l-b"}),
                                                                             Json::array({"l-a"})})}})});
}

TEST(HandheldSplitDish, AConfirmWithNoLinePlacedIsRefused) {
  {
    // Checks tapped and emptied.
    HhDishBed t;
    t.dish->splitItemClicked("1");
    t.dish->originalItemOnClicked("l-a");
    t.dish->splitItemClicked("2");
    t.dish->removeSplitItemOnClicked("2", "l-a");
    // Check 1 was tapped with nothing selected and check 2 was emptied again, so what counts is
    // the lines held now, not the taps made.
    t.page->confirm();
    t.settle();
    EXPECT_EQ(t.toast(), t.tr("splitNoLinePlaced"));
    EXPECT_EQ(t.posts(kHhItem), 0u);
    EXPECT_EQ(t.nav().currentRoute(), "/split-check");
  }
  {
    // Before the unmerged order arrived.
    HhSplitBed t;
    auto page = t.open(testing::splitDishOrder());
    // Set before the tab is chosen, because choosing it is what sends the unmerge.
    t.bed.server.holdRequestsTo("POST", kHhUnmerge);
    page->selectTab(SplitCheckPageController::dish);
    ASSERT_TRUE(t.settleUntil([&] { return t.bed.server.heldRequests() == 1; }));
    page->confirm();
    t.settle();
    EXPECT_EQ(t.toast(), t.tr("splitNoLinePlaced"));
    EXPECT_EQ(t.posts(kHhItem), 0u);
    // The held answer is let out and taken in while the bed still exists, so no request is left
    // waiting when it is torn down.
    t.bed.server.releaseHeldRequests();
    t.settle();
  }
}

struct HhCustomBed : HhSplitBed {
  QPointer<SplitCheckPageController> page;
  QPointer<SplitCustomViewController> custom;
  // Only the total amount follows the argument; the subtotal, the balance and the lines stay those
  // of the 10.00 order.
  explicit HhCustomBed(double total = 10.0) {
    Json order = hhTenDollarOrder(2);
    order["totalAmount"] = total;
    page = open(order);
    page->selectTab(SplitCheckPageController::custom);
    custom = view<SplitCustomViewController>(page);
  }
  // Presses one key per character. The digits are cents and shift in from the right: "400" shows
  // 0.04, then 0.40, then 4.00.
  void type(const char* digits) {
    for (const char* c = digits; *c; ++c) custom->numberPadOnClicked(hhDigitKey(std::string(1, *c).c_str()));
  }
  QStringList tiles() {
    QStringList out;
    for (const QVariant& tile : custom->tiles()) out << tile.toMap()["title"].toString() + "=" + tile.toMap()["amount"].toString();
    return out;
  }
};

TEST(HandheldSplitCustom, AnAmountThenTheRemainingSendsBoth) {
  HhCustomBed t;
  ASSERT_TRUE(t.custom);
  EXPECT_EQ(t.custom->inputText(), "$ 0.00");
  t.type("400");
  EXPECT_EQ(t.custom->inputText(), "$ 4.00");
  t.custom->addOnClicked();
  EXPECT_EQ(t.custom->inputText(), "$ 0.00");
  EXPECT_EQ(t.custom->remainingText(), "$6.00");
  // Takes all that is left as one tile, with nothing typed: 10.00 - 4.00 = 6.00.
  t.custom->amountRemainingOnClicked();
  const QString title = QString::fromStdString(t.tr("customCheckNumber"));
  EXPECT_EQ(t.tiles(), (QStringList{title + "1=$4.00", title + "2=$6.00"}));
  EXPECT_EQ(t.custom->remainingText(), "$0.00");
  // Nothing more to add.
  t.type("100");
  t.custom->addOnClicked();
  t.custom->amountRemainingOnClicked();
  // With 0.00 remaining, the typed 1.00 is above the rest and the remaining button has nothing to
  // take, so neither adds a tile.
  EXPECT_EQ(t.tiles().size(), 2);
  t.page->confirm();
  ASSERT_TRUE(t.settleUntil([&] { return t.nav().currentRoute() == "/payment"; }));
  const auto sent = t.bed.server.requestsTo("POST", kHhCustom);
  ASSERT_EQ(sent.size(), 1u);
  // Compared as text because parsed JSON treats 4 and 4.0 as equal. This fixes the form as well: a
  // bare array with decimals, not an object.
  EXPECT_EQ(sent[0].body, "[4.0,6.0]");
}

TEST(HandheldSplitCustom, AnAmountAboveTheRemainingIsRefusedAndARemovalRecomputes) {
  HhCustomBed t;
  t.type("1200");
  t.custom->addOnClicked();
  EXPECT_EQ(t.toast(), t.tr("splitAmountAboveRemaining"));
  EXPECT_TRUE(t.tiles().isEmpty());
  EXPECT_EQ(t.custom->remainingText(), "$10.00");
  EXPECT_EQ(t.custom->inputText(), "$ 12.00");  // kept to be corrected
  // Backspace drops the last digit; 0.00 is not added.
  for (int i = 0; i < 3; ++i) t.custom->numberPadOnClicked(keyToVariant(VirtualNumberKey::backspace()));
  // Three backspaces on 1200 cents leave 120, then 12, then 1, which is 0.01. The fourth, below,
  // brings the input to 0.00.
  EXPECT_EQ(t.custom->inputText(), "$ 0.01");
  t.custom->numberPadOnClicked(keyToVariant(VirtualNumberKey::backspace()));
  t.custom->addOnClicked();
  EXPECT_TRUE(t.tiles().isEmpty());
  t.type("250");
  t.custom->addOnClicked();
  t.custom->amountRemainingOnClicked();
  // The index counts from 0, so this removes the second tile, the 7.50 made from the remaining.
  // The first tile of 2.50 stays, and 10.00 - 2.50 = 7.50 is open again.
  t.custom->customAmountOnClicked(1);
  EXPECT_EQ(t.custom->remainingText(), "$7.50");
  t.custom->customAmountOnClicked(0);
  EXPECT_EQ(t.custom->remainingText(), "$10.00");
}

TEST(HandheldSplitCustom, AConfirmWithoutTilesIsRefused) {
  HhCustomBed t;
  t.page->confirm();
  t.settle();
  EXPECT_EQ(t.toast(), t.tr("splitNoAmounts"));
  EXPECT_EQ(t.posts(kHhCustom), 0u);
  EXPECT_EQ(t.nav().currentRoute(), "/split-check");
}

TEST(HandheldSplitCustom, TheRemainingAfterAThirdIsRoundedFromTheUnroundedRest) {
  HhCustomBed t;
  t.type("333");
  t.custom->addOnClicked();
  t.custom->amountRemainingOnClicked();
  ASSERT_EQ(t.custom->amounts().size(), 2u);
  // 10.00 - 3.33 has to come out as 6.67, so that the two tiles make up the whole total. The check
  // in whole cents below shows that no fraction is left over.
  EXPECT_DOUBLE_EQ(t.custom->amounts()[1], 6.67);
  EXPECT_EQ(t.custom->remainingCents(), 0);
}

}  // namespace
}  // namespace kelth
