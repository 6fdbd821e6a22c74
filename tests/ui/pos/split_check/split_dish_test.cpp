// The split by item against the stand-in: the unmerge on entry, selecting
// and placing lines (shared lines, lines taken out, checks deleted), the
// remainder question on confirm, the one request it sends, the merge on
// leaving, and the refusals that keep what was built.

#include <gtest/gtest.h>

#include <deque>

#include "core/http/request_error.h"
#include "records/catalog/data.h"
#include "records/order/order_lookup.h"
#include "services/store/store_data.h"
#include "services/tables/table_services.h"
#include "ui/controls/dialog_service.h"
#include "ui/pos/split_check/split_dish_controller.h"
#include "tests/ui/pos/split_check/split_check_support.h"

namespace kelth {
namespace {

using standin::StandinReply;
using testing::SplitBed;
using testing::splitLine;
using testing::splitOrder;
using testing::splitSeat;

// Locks the dish order on construction. A test that needs another order calls lock again before it
// builds a view, since a view starts its unmerge as soon as it is constructed.
struct DishBed : SplitBed {
  DishBed() { lock(testing::splitDishOrder()); }

  // The result holds pointers into the context and a lambda that captures this bed, so the bed
  // must outlive the view. The tests ensure it by declaring the bed first.
  SplitViewDeps viewDeps() {
    SplitViewDeps d;
    d.currentOrder = context->currentOrder();
    d.splits = &context->splitOrderService();
    d.lookup = &context->orderLookup();
    d.translator = context->translations();
    d.mergeItem = &context->requestServices().mergeItem;
    d.reporter = context->dialogPort();
    // Plays the question dialog. It records the text in asked and hands out the queued answers
    // from the front; with an empty queue it returns no value, which is also how a question closed
    // without an answer looks.
    d.confirmAlert = [this](std::string text) -> QCoro::Task<std::optional<bool>> {
      asked.push_back(text);
      std::optional<bool> answer;
      if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
      }
      co_return answer;
    };
    return d;
  }
  // A view whose unmerge has answered.
  std::unique_ptr<SplitDishController> ready() {
    auto view = std::make_unique<SplitDishController>(viewDeps());
    // A timeout here is a non-fatal failure, so the test goes on with a view that is not ready.
    EXPECT_TRUE(settleUntil([&] { return view->ready(); }));
    return view;
  }
  void groupLikeProducts() {
    // Works on a copy and puts it back through setCachedData, so the cached Data object, which
    // others may share, is not changed in place. The setting has to be in place before the page is
    // opened.
    auto data = std::make_shared<Data>(*context->storeData()->cachedData());
    if (!data->posDisplaySetting) data->posDisplaySetting = PosDisplaySetting{};
    data->posDisplaySetting->groupSameProduct = true;
    context->storeData()->setCachedData(data);
  }
  std::size_t posts(const char* path) { return bed.server.requestsTo("POST", path).size(); }
  std::string tr(const char* key) const { return context->translations()->tr(key); }

  std::deque<std::optional<bool>> answers;
  std::vector<std::string> asked;
};

// The source rows, seat by seat, without the dividers' groups.
std::vector<QVariantMap> dishRows(const SplitDishController& view) {
  // The seats' groups are flattened in order, but divider lines stay in as rows with breakLine
  // set. For the default order that gives l-a, l-b, the second dumpling, the divider and l-c, at
  // indexes 0 to 4.
  std::vector<QVariantMap> rows;
  for (const QVariant& group : view.groups())
    for (const QVariant& row : group.toList()) rows.push_back(row.toMap());
  return rows;
}

// An unknown id gives an empty map, whose "selected" reads as false. A check that a row is not
// selected therefore means something only when the row exists.
QVariantMap dishRow(const SplitDishController& view, const QString& id) {
  for (const QVariantMap& row : dishRows(view))
    if (row.value("id") == id) return row;
  return {};
}

// Each check's line ids in order.
std::vector<std::vector<std::string>> dishPlaced(const SplitDishController& view) {
  // An empty check still adds an empty list, so an index here is the check's position in the view.
  std::vector<std::vector<std::string>> out;
  for (const auto& check : view.checkList()) {
    out.emplace_back();
    for (const auto& line : check.lines) out.back().push_back(line->id.value_or(""));
  }
  return out;
}

// The check is given by its position from 0, while splitItemClicked and removeSplitItemOnClicked
// take its number as text: position 0 is check "1". A position out of range, or a line the check
// lacks, gives an empty map.
QVariantMap checkLine(const SplitDishController& view, int check, const QString& id) {
  for (const QVariant& line : view.checks().value(check).toMap().value("lines").toList())
    if (line.toMap().value("id") == id) return line.toMap();
  return {};
}

TEST(SplitDish, EntryUnmergesAndWorksOnTheAnswerWithTwoChecks) {
  DishBed t;
  SplitDishController view(t.viewDeps());
  // Nothing to add checks to before the answer.
  EXPECT_FALSE(view.ready());
  // The call is ignored until the unmerge has answered, so an early tap cannot add a check to the
  // two that come with the answer.
  view.newCheck();
  EXPECT_TRUE(view.checkList().empty());
  EXPECT_TRUE(view.groups().isEmpty());

  ASSERT_TRUE(t.settleUntil([&] { return view.ready(); }));
  EXPECT_EQ(t.posts("/v2/order/unmerge-items"), 1u);
  const QVariantList checks = view.checks();
  ASSERT_EQ(checks.size(), 2);
  EXPECT_EQ(checks[0].toMap().value("number"), "1");
  EXPECT_EQ(checks[1].toMap().value("title").toString().toStdString(), t.tr("orderNum") + ": 2");
  // One group per seat; the two dumplings are two lines now, the deleted line is nowhere.
  const QVariantList groups = view.groups();
  ASSERT_EQ(groups.size(), 2);
  const QVariantList first = groups[0].toList();
  // Four rows for the first seat: l-a, l-b, the dumpling split off from l-b, and the divider.
  ASSERT_EQ(first.size(), 4);
  EXPECT_EQ(first[0].toMap().value("id"), "l-a");
  EXPECT_EQ(first[1].toMap().value("id"), "l-b");
  // The line split off gets an id of its own, so it is recognised by having the same name as l-b
  // and a different id.
  EXPECT_NE(first[2].toMap().value("id"), "l-b");
  EXPECT_EQ(first[2].toMap().value("name"), first[1].toMap().value("name"));
  EXPECT_EQ(first[2].toMap().value("amount"), "$9.00");
  EXPECT_TRUE(first[3].toMap().value("breakLine").toBool());
  EXPECT_EQ(groups[1].toList()[0].toMap().value("id"), "l-c");
  EXPECT_EQ(first[0].toMap().value("split"), "");
  // The current order is not what the unmerge answered.
  EXPECT_EQ(t.context->currentOrder()->value()->seatList[0]->detailsList.size(), 4u);
}

TEST(SplitDish, ConfirmWithNothingPlacedPutsEveryLiveLineOfEverySeatInAThirdCheck) {
  DishBed t;
  auto view = t.ready();
  const std::vector<QVariantMap> rows = dishRows(*view);
  // The second dumpling's id is made during the unmerge, so it has to be read from the view before
  // the request body can be compared.
  const std::string copy = rows[2].value("id").toString().toStdString();
  t.answers.push_back(true);
  ASSERT_TRUE(testing::runTask(view->confirmSplitOnClicked()));
  ASSERT_EQ(t.asked, std::vector<std::string>{t.tr("splitRemainingItems")});
  // The remainder gets a new check although checks 1 and 2 are both empty; it does not fill an
  // existing one.
  ASSERT_EQ(view->checkList().size(), 3u);
  EXPECT_EQ(view->checkList()[2].number, "3");
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/item");
  ASSERT_EQ(requests.size(), 1u);
  // The empty checks are left out; the deleted line and the divider are in none.
  EXPECT_EQ(Json::parse(requests[0].body), Json({{"splits", Json::array({Json::array({"l-a", "l-b", copy, "l-c"})})}}));
}

// The two cases are an explicit no and a question closed without an answer. Confirm returns false
// for both, and the lines that are in no check end up selected, ready to be placed with one tap.
TEST(SplitDish, AnyAnswerButYesSendsNothingAndLeavesTheRemainderSelected) {
  for (std::optional<bool> answer : {std::optional<bool>(false), std::optional<bool>()}) {
    SCOPED_TRACE(answer ? "no" : "closed");
    DishBed t;
    auto view = t.ready();
    view->originalItemOnClicked("l-a");
    view->splitItemClicked("1");
    t.answers.push_back(answer);
    EXPECT_FALSE(testing::runTask(view->confirmSplitOnClicked()));
    EXPECT_EQ(t.posts("/v2/order/split/item"), 0u);
    EXPECT_EQ(view->checkList().size(), 2u);
    std::vector<std::string> selected;
    for (const auto& line : view->selection()) selected.push_back(*line->id);
    // The three are l-b, the second dumpling and l-c. The middle one has a generated id, so only
    // its neighbours are compared. l-a is missing because check 1 already holds it.
    ASSERT_EQ(selected.size(), 3u);
    EXPECT_EQ(selected[0], "l-b");
    EXPECT_EQ(selected[2], "l-c");
    EXPECT_TRUE(dishRow(*view, "l-c").value("selected").toBool());
    EXPECT_FALSE(dishRow(*view, "l-a").value("selected").toBool());
  }
}

TEST(SplitDish, ALineInTwoChecksIsSharedAndTakingItOutOfOneUnsharesIt) {
  DishBed t;
  auto view = t.ready();
  view->originalItemOnClicked("l-a");
  view->originalItemOnClicked("l-c");
  view->originalItemOnClicked("l-c");  // a second tap unselects
  EXPECT_EQ(view->selection().size(), 1u);
  EXPECT_TRUE(dishRow(*view, "l-a").value("selected").toBool());
  view->splitItemClicked("1");
  EXPECT_TRUE(view->selection().empty());
  // "Split: 1" is the number of checks that hold the line, not the number of the check it went to.
  EXPECT_EQ(dishRow(*view, "l-a").value("split"), "Split: 1");
  EXPECT_EQ(checkLine(*view, 0, "l-a").value("quantity"), "1");
  view->originalItemOnClicked("l-a");
  view->splitItemClicked("2");
  EXPECT_EQ(view->countSplit("l-a"), 2);
  EXPECT_EQ(dishRow(*view, "l-a").value("split"), "Split: 2");
  // The quantity is shown over the number of checks sharing the line. Adding l-a to check 2
  // therefore also changes what check 1 shows, from "1" to "1/2".
  EXPECT_EQ(checkLine(*view, 0, "l-a").value("quantity"), "1/2");
  EXPECT_EQ(checkLine(*view, 1, "l-a").value("quantity"), "1/2");

  // Everything else into check 2; the request lists the shared line twice.
  for (const QVariantMap& row : dishRows(*view))
    if (!row.value("breakLine").toBool() && row.value("id") != "l-a") view->originalItemOnClicked(row.value("id").toString());
  view->splitItemClicked("2");
  // The canned refusal is used for one request, so it must be queued after the earlier traffic and
  // right before confirming.
  t.bed.server.replyOnce("POST", "/v2/order/split/item", StandinReply::text("The order is being paid", 500));
  // The refusal leaves confirmSplitOnClicked as an exception rather than as a false result, which
  // is kept for a remainder question not answered with yes.
  EXPECT_THROW(testing::runTask(view->confirmSplitOnClicked()), RequestError);
  EXPECT_TRUE(t.asked.empty());  // nothing remained
  const auto requests = t.bed.server.requestsTo("POST", "/v2/order/split/item");
  ASSERT_EQ(requests.size(), 1u);
  const Json splits = Json::parse(requests[0].body)["splits"];
  ASSERT_EQ(splits.size(), 2u);
  EXPECT_EQ(splits[0], Json::array({"l-a"}));
  EXPECT_EQ(splits[1][0], "l-a");
  // Check 2 holds l-a from the earlier placing, followed by l-b, the second dumpling and l-c.
  EXPECT_EQ(splits[1].size(), 4u);
  // The refusal keeps the checks as built.
  EXPECT_EQ(dishPlaced(*view), (std::vector<std::vector<std::string>>{{"l-a"}, splits[1].get<std::vector<std::string>>()}));

  // l-c is selected first to show that taking a line out of a check also clears a selection that
  // has nothing to do with that line.
  view->originalItemOnClicked("l-c");
  view->removeSplitItemOnClicked("2", "l-a");
  EXPECT_TRUE(view->selection().empty());
  EXPECT_EQ(dishRow(*view, "l-a").value("split"), "Split: 1");
  EXPECT_EQ(checkLine(*view, 0, "l-a").value("quantity"), "1");
  EXPECT_TRUE(checkLine(*view, 1, "l-a").isEmpty());
}

TEST(SplitDish, ACheckHoldsALineOnceAndADeletedCheckRenumbersTheRest) {
  DishBed t;
  auto view = t.ready();
  view->newCheck();
  ASSERT_EQ(view->checkList().size(), 3u);
  EXPECT_EQ(view->checkList()[2].number, "3");
  // Builds check 1 with l-a and l-b, check 2 with l-a, and check 3 with l-c, so the deletion below
  // meets one line that is shared and one that is not.
  view->originalItemOnClicked("l-a");
  view->originalItemOnClicked("l-b");
  view->splitItemClicked("1");
  view->originalItemOnClicked("l-a");
  view->splitItemClicked("2");
  view->originalItemOnClicked("l-c");
  view->splitItemClicked("3");

  // Check 1 already holds l-a: nothing is added, the selection is gone.
  view->originalItemOnClicked("l-a");
  view->splitItemClicked("1");
  EXPECT_EQ(dishPlaced(*view)[0], (std::vector<std::string>{"l-a", "l-b"}));
  EXPECT_TRUE(view->selection().empty());
  EXPECT_EQ(view->countSplit("l-a"), 2);
  // A divider is no line to select; an empty selection places nothing.
  view->originalItemOnClicked("l-break");
  EXPECT_TRUE(view->selection().empty());
  view->splitItemClicked("3");
  EXPECT_EQ(dishPlaced(*view)[2], std::vector<std::string>{"l-c"});

  // Deletes by position, so 0 is check 1. The old checks 2 and 3 become 1 and 2, l-a drops from
  // two checks to one, and l-b is in none and can be placed again.
  view->deleteSplitedInvoice(0);
  ASSERT_EQ(view->checkList().size(), 2u);
  EXPECT_EQ(view->checkList()[0].number, "1");
  EXPECT_EQ(view->checkList()[1].number, "2");
  EXPECT_EQ(dishPlaced(*view), (std::vector<std::vector<std::string>>{{"l-a"}, {"l-c"}}));
  EXPECT_EQ(view->countSplit("l-a"), 1);
  EXPECT_EQ(view->countSplit("l-b"), 0);
  EXPECT_EQ(dishRow(*view, "l-b").value("split"), "");
  EXPECT_EQ(view->checks()[1].toMap().value("title").toString().toStdString(), t.tr("orderNum") + ": 2");

  // Every check can go; the add button makes new ones.
  view->deleteSplitedInvoice(1);
  view->deleteSplitedInvoice(0);
  // The list is already empty at this third call, and deleting from it changes nothing.
  view->deleteSplitedInvoice(0);
  EXPECT_TRUE(view->checkList().empty());
  view->newCheck();
  EXPECT_EQ(view->checkList()[0].number, "1");
}

TEST(SplitDish, TheStripScrollsByACheckWidth) {
  DishBed t;
  auto view = t.ready();
  view->newCheck();
  std::vector<int> offsets;
  QObject::connect(view.get(), &SplitDishController::scrollRequested, [&](int offset) { offsets.push_back(offset); });
  view->scrollTo(2);
  view->scrollTo(0);
  view->scrollTo(3);  // no such check
  // Position 2 scrolls to 1000, so a check takes 500. With three checks, position 3 does not exist
  // and emits nothing, which leaves two offsets.
  EXPECT_EQ(offsets, (std::vector<int>{1000, 0}));
  // The refused jump leaves the strip where scrollTo(0) put it.
  EXPECT_EQ(view->stripPosition(), 0);
}

TEST(SplitDish, TheSmallLinesJoinNamesWithoutBracketsAndShortenLongLists) {
  DishBed t;
  const OrderLookup& names = t.context->orderLookup();
  Json line = splitLine("l-a", 1003, 16.5);
  line["variantID"] = 301;
  line["variantName"] = "Large";
  line["modifierList"] = Json::array({{{"id", "m1"}, {"modifierItemID", 212}, {"quantity", 1}},
                                      {{"id", "m2"}, {"modifierItemID", 222}, {"quantity", 3}}});
  line["specialRequestList"] = Json::array({{{"id", "r1"}, {"prefix", "No"}, {"requestID", 232}, {"quantity", 1}}});
  Json combo = splitLine("l-b", 1007, 12.0);
  Json parts = Json::array();
  // Twelve parts whose item ids repeat 1004, 1005, 1006, enough to make the list be shortened.
  for (int i = 0; i < 12; ++i) parts.push_back({{"id", "c" + std::to_string(i)}, {"menuItemID", 1004 + i % 3}, {"quantity", 1}});
  combo["comboDetailsList"] = parts;
  // Replaces the order locked by the constructor. This must come before ready(), as the view
  // unmerges whichever order is locked when it is built.
  t.lock(splitOrder(Json::array({splitSeat(0, Json::array({line, combo}))})));
  auto view = t.ready();

  const QVariantMap soup = dishRow(*view, "l-a");
  EXPECT_EQ(soup.value("name").toString().toStdString(),
            names.getItemName(1003, 1) + " (" + names.getVariantName(301, 1) + ")");
  auto strip = [](std::string s) {
    // The sample names may contain brackets, which the small lines drop, so the expected text
    // drops them too. The row's own name above keeps the brackets around its variant.
    std::erase_if(s, [](char c) { return c == '(' || c == ')'; });
    return s;
  };
  const QStringList soupLines = soup.value("options").toStringList();
  ASSERT_EQ(soupLines.size(), 2);  // modifiers, then requests
  EXPECT_EQ(soupLines[0].toStdString(),
            strip(names.getModifierName(212, 1) + ", " + names.getModifierName(222, 1) + " x3"));
  EXPECT_EQ(soupLines[1].toStdString(), strip("No " + names.getModifierName(232, 1)));

  const QStringList comboLines = dishRow(*view, "l-b").value("options").toStringList();
  ASSERT_EQ(comboLines.size(), 1);
  std::vector<std::string> kept;
  // The first three parts and the last two are kept, with "..." between them. For twelve parts
  // that is 0, 1, 2 and 10, 11, the last two being items 1005 and 1006.
  for (int i : {0, 1, 2}) kept.push_back(names.getItemName(1004 + i, 1));
  kept.push_back("...");
  for (int i : {10, 11}) kept.push_back(names.getItemName(1004 + i % 3, 1));
  std::string expected;
  for (const auto& k : kept) expected += (expected.empty() ? "" : ", ") + k;
  EXPECT_EQ(comboLines[0].toStdString(), strip(expected));
}

TEST(SplitDish, ARefusedUnmergeLeavesNoSourceAndAnInertAddButton) {
  DishBed t;
  // Queued before the view exists, because the constructor already sends the unmerge.
  t.bed.server.replyOnce("POST", "/v2/order/unmerge-items", StandinReply::text("Order is locked elsewhere", 409));
  SplitDishController view(t.viewDeps());
  ASSERT_TRUE(t.settleUntil([&] { return t.context->dialogs().alertCount() == 1; }));
  // One alert is already there; the extra time would let a second one for the same failure show
  // up.
  t.settle();
  EXPECT_EQ(t.context->dialogs().alertCount(), 1);  // the interceptor's, not again
  EXPECT_FALSE(view.ready());
  view.newCheck();
  EXPECT_TRUE(view.checkList().empty());
}

TEST(SplitDish, TheTabUnmergesOnEntryAndMergesOnLeavingOnlyWhenTheStoreGroups) {
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped ? "grouped" : "not grouped");
    DishBed t;
    // The setting is changed before the page opens, so the page and its views see it from the
    // start.
    if (grouped) t.groupLikeProducts();
    SplitCheckPageController* page = t.open();
    ASSERT_NE(page, nullptr);
    page->tabHeader("item");
    auto* view = qobject_cast<SplitDishController*>(page->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(t.settleUntil([&] { return view->ready(); }));
    view->originalItemOnClicked("l-a");
    view->splitItemClicked("1");
    page->tabHeader("evenly");
    // The result is ignored on purpose. With grouping the wait ends at the first merge; without
    // it, the full 200 ms pass so that an unwanted merge has time to arrive before the count is
    // checked.
    t.settleUntil([&] { return t.posts("/v2/order/merge-items") > 0; }, grouped ? 5000 : 200);
    EXPECT_EQ(t.posts("/v2/order/merge-items"), grouped ? 1u : 0u);
    // Merged, the dumplings are one line of two again; unmerged they stay two.
    const Json& seat = t.bed.server.store().table("orders")["order-900"]["seatList"][0];
    // Five lines are l-a, the two dumplings, the deleted line and the divider. Merging folds the
    // dumplings back into l-b with quantity 2, which leaves four.
    EXPECT_EQ(seat["detailsList"].size(), grouped ? 4u : 5u);
    EXPECT_EQ(seat["detailsList"][1]["quantity"], grouped ? 2 : 1);
    // Back on the tab: a new view, a new unmerge, nothing of the old checks.
    page->tabHeader("item");
    // Changing tabs replaces the view, so the old pointer must not be used again and the new one
    // is fetched from the page.
    view = qobject_cast<SplitDishController*>(page->view());
    ASSERT_TRUE(t.settleUntil([&] { return view->ready(); }));
    EXPECT_EQ(t.posts("/v2/order/unmerge-items"), 2u);
    EXPECT_TRUE(dishPlaced(*view)[0].empty());
    EXPECT_EQ(view->countSplit("l-a"), 0);

    // Confirm through the page: everything is remaining; the window asks.
    page->confirmSplitOnClicked();
    // The page brings its own dependencies, so the question appears in the real dialog service and
    // not in the bed's asked list. It comes up because the new view has nothing placed.
    ASSERT_TRUE(t.settleUntil([&] { return t.context->dialogs().alertCount() == 1; }));
    t.context->dialogs().answer(t.context->dialogs().topId(), true);
    ASSERT_TRUE(t.settleUntil([&] { return t.outcome.has_value(); }));
    EXPECT_TRUE(t.outcome->split);
    EXPECT_EQ(t.splitRequests("item"), 1u);
    // The page closing after the split is the view's leaving too.
    t.shell.reset();
    // The first merge is already in the log from the tab change, so this waits for a second one.
    t.settleUntil([&] { return t.posts("/v2/order/merge-items") > 1; }, grouped ? 5000 : 200);
    EXPECT_EQ(t.posts("/v2/order/merge-items"), grouped ? 2u : 0u);
  }
}

}  // namespace
}  // namespace kelth
