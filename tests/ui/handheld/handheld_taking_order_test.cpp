// The handheld's order-taking page, its header and the special request page
// against the stand-in with the sample store: the order given or made once,
// the panel following the sheet, the header's roads (back, hold, pay, the
// toggle, send and its notice) and every change of the special request page
// going to the first selected line.

#include <gtest/gtest.h>

#include <QColor>

#include "records/catalog/menu_tables.h"
#include "records/order/order.h"
#include "records/wire/create_order_request.h"
#include "services/order/current_order.h"
#include "services/order/order_service.h"
#include "services/store/store_data.h"
#include "ui/controls/discount_surcharge_controller.h"
#include "ui/controls/i18n.h"
#include "ui/controls/number_keys.h"
#include "ui/handheld/special_request_page.h"
#include "ui/handheld/taking_order_page.h"
#include "tests/ui/handheld/handheld_test_support.h"

namespace kelth::handheld_taking_order_tests {
namespace {

using testing::HandheldBed;
using namespace kelth::handheld;

struct HandheldTakingOrder : ::testing::Test {
  // gtest runs the constructor before SetUp, so the extra group is in the server's data by the
  // time loadStore reads it.
  HandheldTakingOrder() {
    // A second special-request group with a colour of its own.
    Json& data = bed.bed.server.store().table("data");
    // Loops over a copy, because pushing into the array being walked could invalidate the loop's
    // iterators.
    for (const Json& g : Json(data["modificationGroups"]))
      if (g.value("id", 0) == 203) {
        Json second = g;
        second["id"] = 204;
        second["color"] = "#FF8800";
        second["nameList"][0]["modifierGroupID"] = 204;
        // The new group keeps just the second item of group 203, so the two groups differ in item
        // count as well as in colour.
        second["modifierItems"] = Json::array({g["modifierItems"][1]});
        data["modificationGroups"].push_back(second);
      }
  }
  void SetUp() override {
    bed.loadStore();
    bed.signIn("1111");
    // The order service names the window's member.
    ASSERT_TRUE(testing::waitFor(bed.context->staffServiceProvider()->loginStaff("1111")));
    bed.make();
  }
  Navigator& nav() { return bed.nav(); }
  // "/main", then `below` when given, then the page; settled past its first frame.
  TakingOrderPageController* open(TakingOrderArgs args, const char* below = nullptr) {
    // Clears the stack first, so a test can open the page several times in a loop and find the
    // same stack each time.
    nav().replaceAll("/main");
    if (below) nav().push(below);
    EXPECT_TRUE(nav().push("/takingOrder", QVariant::fromValue(takingOrderPage(*bed.shell, std::move(args)))));
    bed.settle();
    return page();
  }
  TakingOrderPageController* page() {
    // Null when the top page is not a handheld holder or holds another controller, so a null
    // result means the order-taking page is not on top.
    auto* holder = nav().top<HandheldPageHolder>();
    return holder ? qobject_cast<TakingOrderPageController*>(holder->pageController()) : nullptr;
  }
  TakingOrderArgs table12() {
    TakingOrderArgs a;
    a.tableName = "12";
    a.guestNumber = 3;
    return a;
  }
  // The page with a new order, once it is there.
  QPointer<TakingOrderPageController> ready(TakingOrderArgs args, const char* below = nullptr) {
    // The QPointer turns null when the controller is destroyed. Tests that leave the page can
    // still test it, and the wait below checks it before each use.
    QPointer<TakingOrderPageController> p = open(std::move(args), below);
    EXPECT_TRUE(bed.settleUntil([&] { return p && !p->loading(); }));
    return p;
  }
  // Matches the part anywhere in the path, so "/api/order" also finds longer paths beneath it. The
  // pointers own nothing and have to be read before the recorded requests are cleared.
  std::vector<const standin::RecordedRequest*> requests(const char* method, const std::string& pathPart) {
    std::vector<const standin::RecordedRequest*> out;
    for (const auto& r : bed.bed.server.requests())
      if (r.method == method && r.path.find(pathPart) != std::string::npos) out.push_back(&r);
    return out;
  }
  // The item as placed in menu 11, or null when that menu does not hold it.
  std::shared_ptr<const MenuMenuItem> placed(std::int64_t item) {
    for (const auto& p : bed.context->storeData()->menuTables()->menuBookItems)
      if (p && p->menuId == 11 && p->menuItemId == item) return p;
    return nullptr;
  }
  OrderService& orders() { return *bed.context->orderServiceProvider(); }
  // Flattens the current order seat by seat, leaving out null lines. The tests' front, back and
  // index all refer to this order, and a fresh read is needed after a change.
  std::vector<std::shared_ptr<OrderDetail>> lines() {
    std::vector<std::shared_ptr<OrderDetail>> out;
    for (const auto& seat : bed.context->currentOrder()->value()->seatList)
      for (const auto& line : seat->detailsList)
        if (line) out.push_back(line);
    return out;
  }
  void add(std::int64_t item) {
    // A fatal assertion in a helper ends the helper, not the calling test; the failure is still
    // recorded.
    ASSERT_TRUE(testing::runTask(orders().addItem(placed(item))));
  }
  QString topDialog() { return bed.topDialog(); }
  // Properties of the last dialog in the list, which is the top one; an empty map when none is
  // open.
  QVariantMap topProperties() {
    const QVariantList all = bed.dialogs().dialogs();
    return all.isEmpty() ? QVariantMap() : all.back().toMap().value("properties").toMap();
  }
  // The panel and the sheet share 12/13 of a 1280 high screen, about 1181.5. At an extent of 0.495
  // the sheet leaves 0.505 of that, about 596.7, to the panel.
  double height(double extent) { return 1280.0 * 12 / 13 * (1 - extent); }

  HandheldBed bed;
};

TEST_F(HandheldTakingOrder, AnExistingOrderSendsNothingAndShowsItsLinesAtOnce) {
  CreateOrderRequest r;
  r.orderType = "stay";
  const auto existing = testing::runTask(orders().createOrder(r));
  ASSERT_TRUE(existing);
  add(1001);
  // Counted after the order and its line are made, so the comparison at the end covers just the
  // opening of the page.
  const std::size_t before = bed.requests();
  TakingOrderArgs args;
  args.order = bed.context->currentOrder()->value();
  // Uses open, not ready: the point is that there is no loading to wait for.
  QPointer<TakingOrderPageController> p = open(args);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->loading());
  ASSERT_NE(p->lines(), nullptr);
  EXPECT_GT(p->lines()->count(), 0);
  EXPECT_NE(p->actionPanel(), nullptr);
  EXPECT_EQ(bed.requests(), before);
}

TEST_F(HandheldTakingOrder, ANewOrderForTable12With3GuestsIsPostedOnceWithTheSignedInStaff) {
  nav().replaceAll("/main");
  // Pushed by hand because open settles the loop, which could bring the answer before the loading
  // state is checked.
  ASSERT_TRUE(nav().push("/takingOrder", QVariant::fromValue(takingOrderPage(*bed.shell, table12()))));
  // The header at once, the body after the answer (read before any turn of the loop can bring it).
  QPointer<TakingOrderPageController> p = page();
  ASSERT_TRUE(p);
  EXPECT_NE(p->header(), nullptr);
  EXPECT_TRUE(p->loading());
  ASSERT_TRUE(bed.settleUntil([&] { return p && !p->loading(); }));
  ASSERT_NE(p->lines(), nullptr);
  const auto posts = requests("POST", "/api/order");
  std::vector<const standin::RecordedRequest*> creates;
  // The search by path part also returns posts to paths below this one, so the creates are picked
  // by exact path.
  for (const auto* q : posts)
    if (q->path == "/api/order") creates.push_back(q);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0]->queryValue("order_type"), "stay");
  EXPECT_EQ(creates[0]->queryValue("guests"), "3");
  EXPECT_EQ(creates[0]->queryValue("table_name"), "12");
  EXPECT_EQ(creates[0]->queryValue("delivery_fee"), "0");
  EXPECT_EQ(creates[0]->queryValue("staff"), bed.context->staffServiceProvider()->staff()->nickName);
  // The page and the shared current order have to speak of the same order, since panel and
  // services work on the shared one.
  EXPECT_EQ(bed.context->currentOrder()->value()->id, p->order()->id);
  EXPECT_EQ(bed.context->currentOrder()->value()->tableName.value_or(""), "12");
}

TEST_F(HandheldTakingOrder, TheOrderPanelFillsTheSpaceAboveTheSheet) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // The same 1280 that height() assumes; with another value the expected heights would not match.
  p->setScreenHeight(1280);
  SheetController& sheet = *p->sheet();
  EXPECT_DOUBLE_EQ(sheet.extent(), 0.495);
  EXPECT_NEAR(p->orderPanelHeight(), height(0.495), 1e-9);
  // Extents are held between 0.11 and 0.7: a drag to 0.95 stops at 0.7 and one to 0.0 at 0.11,
  // while 0.3 passes unchanged.
  const struct {
    double drag, extent;
  } cases[] = {{0.7, 0.7}, {0.11, 0.11}, {0.95, 0.7}, {0.0, 0.11}, {0.3, 0.3}};
  for (const auto& c : cases) {
    sheet.dragTo(c.drag);
    EXPECT_DOUBLE_EQ(sheet.extent(), c.extent) << c.drag;
    EXPECT_NEAR(p->orderPanelHeight(), height(c.extent), 1e-9) << c.drag;
  }
}

TEST_F(HandheldTakingOrder, MultiSelectCollapsesTheSheetAndItsEndRestoresTheStartWhateverTheDrag) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  TakingOrderPageHeaderController& header = *p->header();
  // Moved away from the start extent on purpose: ending multi-select has to give 0.495, not this
  // 0.62.
  p->sheet()->dragTo(0.62);
  header.tap("multiSelect");
  bed.settle();
  EXPECT_TRUE(bed.holders().isMultiSelect.value());
  // The label names the mode a tap would switch to, not the one in force.
  EXPECT_EQ(header.multiSelectLabel(), "Single Select");
  // Caught halfway: after 50 ms the sheet is between its two extents, and 60 ms later it rests at
  // 0.11. Making the animation longer would break these waits.
  bed.settle(std::chrono::milliseconds(50));
  EXPECT_GT(p->sheet()->extent(), 0.11);
  EXPECT_LT(p->sheet()->extent(), 0.62);
  bed.settle(std::chrono::milliseconds(60));
  EXPECT_DOUBLE_EQ(p->sheet()->extent(), 0.11);
  EXPECT_NEAR(p->orderPanelHeight(), height(0.11), 1e-9);
  header.tap("multiSelect");
  bed.settle(std::chrono::milliseconds(120));
  EXPECT_FALSE(bed.holders().isMultiSelect.value());
  EXPECT_EQ(header.multiSelectLabel(), "Multi Select");
  EXPECT_DOUBLE_EQ(p->sheet()->extent(), 0.495);
  // A drag during the animation takes over.
  header.tap("multiSelect");
  bed.settle(std::chrono::milliseconds(40));
  p->sheet()->dragTo(0.6);
  // By now the collapse would have ended at 0.11. The extent staying at 0.6 shows that the drag
  // stopped the animation and did not just move the sheet for a moment.
  bed.settle(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(p->sheet()->extent(), 0.6);
}

TEST_F(HandheldTakingOrder, PayInMultiSelectAsksNothingElseItsRightGuardsThePaymentPageAboveThePage) {
  bed.signIn("3333");  // holds no right
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // With multi-select on, pay neither asks for a passcode nor leaves the page, although this
  // member lacks the right.
  bed.holders().isMultiSelect.set(true);
  bed.scripted->calls.clear();
  testing::runTask(p->header()->actionButtonOnClicked("pay"));
  EXPECT_EQ(bed.passcodeAsks(), 0u);
  EXPECT_EQ(nav().currentRoute(), "/takingOrder");

  bed.holders().isMultiSelect.set(false);
  // The same tap twice, first with the passcode refused, then with 1111. Each asks once.
  for (const std::optional<std::string> pin : {std::optional<std::string>(), std::optional<std::string>("1111")}) {
    SCOPED_TRACE(pin.value_or("refused"));
    // Emptied on each pass, so passcodeAsks counts that pass alone.
    bed.scripted->calls.clear();
    bed.scripted->passcodes = {pin};
    testing::runTask(p->header()->actionButtonOnClicked("pay"));
    bed.settle();
    EXPECT_EQ(bed.passcodeAsks(), 1u);
  }
  // A single payment entry after both passes: had the refused one opened the page too, there would
  // be two.
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/takingOrder", "/payment"}));
  // The order stays locked under the payment page.
  EXPECT_TRUE(requests("GET", "/unlock").empty());
}

TEST_F(HandheldTakingOrder, BackLeadsToTheOrderListOrTheTablesAndEndsTheWorkOnTheOrder) {
  // With the order list underneath, back returns to it. With nothing but the main page underneath,
  // it goes to the tables.
  const struct {
    const char* below;
    std::vector<std::string> after;
  } cases[] = {{"/orders", {"/main", "/orders"}}, {nullptr, {"/main", "/dine-in"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.below ? c.below : "main");
    QPointer<TakingOrderPageController> p = ready(table12(), c.below);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->previousRoute(), c.below ? c.below : "/main");
    // Switched on so that its being off afterwards shows that back resets it.
    bed.holders().isMultiSelect.set(true);
    // Drops the requests of opening the page and of the previous pass, so the unlock awaited below
    // belongs to this back.
    bed.bed.server.clearRequests();
    p->header()->back();
    ASSERT_TRUE(bed.settleUntil([&] { return !requests("GET", "/unlock").empty() && !bed.holders().isMultiSelect.value(); }));
    EXPECT_EQ(nav().names(), c.after);
    EXPECT_TRUE(requests("POST", "/send").empty());
  }
}

TEST_F(HandheldTakingOrder, HoldSendsNothingUnlocksAndGoesToTheTables) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // Gives the order an unsent line, so that the missing send request below means hold left it
  // unsent, not that there was nothing to send.
  add(1001);
  bed.bed.server.clearRequests();
  testing::runTask(p->header()->actionButtonOnClicked("hold"));
  bed.settle();
  EXPECT_EQ(requests("GET", "/unlock").size(), 1u);
  EXPECT_TRUE(requests("POST", "/send").empty());
  EXPECT_EQ(nav().names(), (std::vector<std::string>{"/main", "/dine-in"}));
}

TEST_F(HandheldTakingOrder, AMultiSelectSendShowsTheNoticeForASecondAndKeepsThePage) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  add(1001);
  add(1002);
  p->header()->tap("multiSelect");
  // Lets the sheet finish collapsing before the send, so its return to 0.495 at the end is a real
  // move.
  bed.settle(std::chrono::milliseconds(120));
  // One of the two lines is chosen, which leaves the other out of the selection.
  bed.holders().selectedOrderDetails.set({lines().front()});
  bed.bed.server.clearRequests();
  p->header()->tap("send");
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("OrderSentNotice"); }));
  // A second tap while the send runs starts nothing.
  p->header()->tap("send");
  // The notice has to be up still after 900 ms and goes once the full second has passed.
  bed.settle(std::chrono::milliseconds(900));
  EXPECT_TRUE(topDialog().contains("OrderSentNotice"));
  bed.settle(std::chrono::milliseconds(100));
  ASSERT_TRUE(bed.settleUntil([&] { return !topDialog().contains("OrderSentNotice"); }));
  // The notice closing ends multi-select, and the sheet then needs its animation time to open
  // again.
  bed.settle(std::chrono::milliseconds(120));
  EXPECT_FALSE(bed.holders().isMultiSelect.value());
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->sheet()->extent(), 0.495);
  EXPECT_EQ(nav().currentRoute(), "/takingOrder");
  EXPECT_EQ(requests("POST", "/send").size(), 1u);
  // The page stays on the order after this kind of send, so the order must not be unlocked.
  EXPECT_TRUE(requests("GET", "/unlock").empty());
}

TEST_F(HandheldTakingOrder, ASingleSelectSendShowsTheSequenceNumberThenGoesToTheTables) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // The number the server keeps for the order, which its send answer carries.
  bed.bed.server.store().table("orders")[bed.context->currentOrder()->value()->id]["sequenceNumber"] = 42;
  add(1001);
  p->header()->tap("send");
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("OrderSentNotice"); }));
  const auto sequence = bed.context->currentOrder()->value()->sequenceNumber;
  EXPECT_EQ(topProperties().value("sequenceNumber"), sequence ? QVariant(qint64(*sequence)) : QVariant());
  // The check above would also pass if order and notice both lacked a number; this one demands the
  // 42 itself.
  EXPECT_EQ(topProperties().value("sequenceNumber"), QVariant(qint64(42)));
  EXPECT_EQ(nav().currentRoute(), "/takingOrder");
  // The page is still the order's while the notice shows; the move to the tables follows when its
  // second is over.
  bed.settle(std::chrono::milliseconds(1000));
  ASSERT_TRUE(bed.settleUntil([&] { return nav().currentRoute() == "/dine-in"; }));
  EXPECT_TRUE(topDialog().isEmpty());
}

TEST_F(HandheldTakingOrder, ASendThatFailsChangesNothing) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // No new line: nothing to send.
  bed.holders().isMultiSelect.set(true);
  p->header()->tap("send");
  // The settle inside the condition gives the send time to start. Without it, busy could be read
  // as false before any work had begun.
  ASSERT_TRUE(bed.settleUntil([&] {
    bed.settle(std::chrono::milliseconds(100));
    return p && !p->header()->busy();
  }));
  // Longer than the second a notice stays, so a late notice or page change would have shown by
  // now.
  bed.settle(std::chrono::milliseconds(1100));
  EXPECT_TRUE(topDialog().isEmpty());
  EXPECT_EQ(nav().currentRoute(), "/takingOrder");
}

TEST_F(HandheldTakingOrder, TheLabelsAreDrawnAt20InMexicanSpanish) {
  // open is enough here, because the header exists before the order has arrived.
  QPointer<TakingOrderPageController> p = open(table12());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->header()->getFontSize(), TakingOrderPageHeaderController::kDefaultFontSize);
  bed.context->i18n().load("es-MX");
  EXPECT_EQ(p->header()->getFontSize(), 20);
  bed.context->i18n().load("zh-Hans");
  // Leaving Mexican Spanish brings the default size back, so the size follows the language in use
  // and is not fixed at the first reading.
  EXPECT_EQ(p->header()->getFontSize(), TakingOrderPageHeaderController::kDefaultFontSize);
  bed.context->i18n().load("en_US");
}

TEST_F(HandheldTakingOrder, ARefusedCreateShowsAMessageInPlaceOfTheSpinnerAndBackStillLeaves) {
  // Scripted before the page opens, because the create is posted as part of opening it.
  bed.bed.server.replyWith("POST", "/api/order", standin::StandinReply::text("The table is closed", 500));
  QPointer<TakingOrderPageController> p = open(table12());
  ASSERT_TRUE(p);
  ASSERT_TRUE(bed.settleUntil([&] { return p && !p->failure().isEmpty(); }));
  // loading being false does not by itself mean that there is an order: after a refusal the lines
  // stay null and failure holds the text.
  EXPECT_FALSE(p->loading());
  EXPECT_EQ(p->lines(), nullptr);
  EXPECT_EQ(bed.failuresShown(), 1);
  bed.bed.server.clearScripts();
  p->header()->back();
  ASSERT_TRUE(bed.settleUntil([&] { return nav().currentRoute() == "/dine-in"; }));
}

TEST_F(HandheldTakingOrder, AnEmptyComboSectionListOpensNoSheet) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  // An empty list has to be ignored, or the user would face a sheet with nothing to choose.
  p->showComboSections({});
  bed.settle();
  EXPECT_TRUE(topDialog().isEmpty());
}

// The panel's discount opens the handheld's editor for the chosen line; with
// two seats its seat choice lists both and moves the line to the one chosen.
TEST_F(HandheldTakingOrder, ThePanelsDiscountAndSeatChoiceOpenInTheHandheldsDialogs) {
  QPointer<TakingOrderPageController> p = ready(table12());
  ASSERT_TRUE(p);
  add(1001);
  add(1002);
  // The id is kept, not the line pointer, so the line can be found again in the order after each
  // change.
  const std::string first = lines().front()->id.value_or("");
  bed.holders().selectedOrderDetails.set({lines().front()});
  ActionPanelController& panel = *p->actionPanel();

  panel.tap("discount");
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("Handheld/HandheldDiscountDialog.qml"); }));
  // The dialog's controller travels in its properties as a QObject pointer; the cast gives null if
  // another kind of controller is there.
  auto* editor = qobject_cast<DiscountSurchargeController*>(topProperties()["controller"].value<QObject*>());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->kind(), "itemDiscount");
  for (const char* k : {"5", "0", "0"}) editor->press(KeyPads::digitKey(k));
  editor->confirm();
  // The controller has taken the amount, but the dialog still waits for its answer, which the test
  // gives itself.
  bed.dialogs().answer(bed.dialogs().topId(), QVariantMap{});
  auto lineOf = [&](const std::string& id) -> std::shared_ptr<OrderDetail> {
    for (const auto& line : lines())
      if (line->id == id) return line;
    return nullptr;
  };
  ASSERT_TRUE(bed.settleUntil([&] { return lineOf(first) && !lineOf(first)->discountList.empty(); }));
  // The discount went to the selected line alone; the other one keeps an empty list.
  EXPECT_TRUE(lines().back()->discountList.empty());
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().isEmpty(); }));

  // The selection is set again with the line as it stands after the discount.
  bed.holders().selectedOrderDetails.set({lineOf(first)});
  panel.tap("assignSeat");
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("Controls/order/AssignSeatDialog.qml"); }));
  QStringList seats;
  for (const QVariant& seat : topProperties()["seats"].toList()) seats << seat.toMap().value("label").toString();
  // The labels follow the seat list: index 0 is the shared seat and index 1 is Seat 1. The answer
  // 1 below therefore means seatList[1].
  EXPECT_EQ(seats, (QStringList{"Share", "Seat 1"}));
  bed.dialogs().answer(bed.dialogs().topId(), qint64(1));
  ASSERT_TRUE(bed.settleUntil([&] {
    const auto order = bed.context->currentOrder()->value();
    // Polled while the change may still be under way, so the order and its second seat are tested
    // before the index is used.
    if (!order || order->seatList.size() < 2) return false;
    for (const auto& line : order->seatList[1]->detailsList)
      if (line && line->id == first) return true;
    return false;
  }));
}

// --- the special request page ---

struct HandheldSpecialRequests : HandheldTakingOrder {
  void SetUp() override {
    // The override hides the base SetUp, which has to run first to load the store and make the
    // bed.
    HandheldTakingOrder::SetUp();
    p = ready(table12());
    ASSERT_TRUE(p);
    add(1001);
    add(1002);
    bed.holders().selectedOrderDetails.set({lines().front()});
    // Made directly, not through the panel's button, so these tests call the page without its
    // dialog being open.
    page = std::make_unique<SpecialRequestPageController>(*bed.shell, &bed.context->bodyDialogs());
  }
  // Lets the page go while the bed it refers to is still whole.
  void TearDown() override { page.reset(); }
  QStringList rowTexts() {
    QStringList out;
    for (const QVariant& r : page->rows()) out << r.toMap().value("text").toString();
    return out;
  }
  std::vector<OrderSpecialRequest> requestsOf(std::size_t line) {
    const auto all = lines();
    // An index past the last line gives an empty list, not a failure.
    return line < all.size() ? all[line]->specialRequestList : std::vector<OrderSpecialRequest>{};
  }
  // Answers the number dialog on top with `value`.
  void typePrice(double value) {
    ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("NumberInputPopup"); }));
    bed.dialogs().answer(bed.dialogs().topId(), value);
    bed.settle();
  }
  QPointer<TakingOrderPageController> p;
  // Hides the base fixture's page() function in these tests; open and ready, being in the base,
  // still use the function.
  std::unique_ptr<SpecialRequestPageController> page;
};

TEST_F(HandheldSpecialRequests, AnItemAddsTheChosenPrefixAndTheNewRequestIsChosenWithQuantityOne) {
  const auto& prefixes = bed.context->storeData()->menuTables()->specialRequestPrefixes;
  ASSERT_GE(prefixes.size(), 2u);
  ASSERT_EQ(page->prefixes().size(), int(prefixes.size()));
  EXPECT_FALSE(page->hasChosen());
  page->tapPrefix(1);
  page->tapItem(0);
  ASSERT_TRUE(bed.settleUntil([&] { return page->rows().size() == 1; }));
  const auto posts = requests("POST", "/special-request");
  ASSERT_EQ(posts.size(), 1u);
  // The second prefix was tapped, so its type has to be sent; using the first by default would
  // fail here.
  EXPECT_EQ(posts[0]->queryValue("prefix"), prefixes[1].type);
  EXPECT_EQ(posts[0]->queryValue("request_id"), "231");
  EXPECT_EQ(posts[0]->queryValue("detail_id"), lines().front()->id.value_or(""));
  // Adding sends no price at all. A price is set through a request of its own.
  EXPECT_FALSE(posts[0]->queryValue("price").has_value());
  EXPECT_TRUE(page->hasChosen());
  EXPECT_EQ(page->quantity(), 1);
  EXPECT_EQ(page->itemIndex(), 0);
  // A zero amount shows no amount, one unit no count.
  EXPECT_FALSE(rowTexts().front().contains("(")) << rowTexts().front().toStdString();
  EXPECT_FALSE(rowTexts().front().contains(" x")) << rowTexts().front().toStdString();
  // A second tap on the row lets it go, a third chooses it again.
  page->tapRow(0);
  EXPECT_FALSE(page->hasChosen());
  page->tapRow(0);
  EXPECT_TRUE(page->hasChosen());
}

TEST_F(HandheldSpecialRequests, PlusCountsUpAndMinusAtOneDeletesAndHidesTheBar) {
  page->tapItem(0);
  ASSERT_TRUE(bed.settleUntil([&] { return page->hasChosen(); }));
  page->plus();
  ASSERT_TRUE(bed.settleUntil([&] { return page->quantity() == 2; }));
  // The count appears in the row from two units on, as " x2".
  EXPECT_TRUE(rowTexts().front().endsWith(" x2")) << rowTexts().front().toStdString();
  page->minus();
  ASSERT_TRUE(bed.settleUntil([&] { return page->quantity() == 1; }));
  page->minus();
  ASSERT_TRUE(bed.settleUntil([&] { return page->rows().isEmpty(); }));
  EXPECT_FALSE(page->hasChosen());
  // Going from 2 to 1 changes the quantity; going below 1 deletes. Two minus taps therefore make
  // one DELETE.
  EXPECT_EQ(requests("DELETE", "/special-request").size(), 1u);
  EXPECT_TRUE(requestsOf(0).empty());
}

TEST_F(HandheldSpecialRequests, OnlyALowerPriceAsksForThePriceOverrideRight) {
  bed.signIn("3333");  // holds no right
  page->tapItem(0);
  ASSERT_TRUE(bed.settleUntil([&] { return page->hasChosen(); }));
  // Counts the price posts so far. The cases below compare it before and after, because the list
  // keeps growing.
  const auto priced = [&] { return requests("POST", "/special-request/price").size(); };
  struct Case {
    double price;
    std::optional<std::string> pin;
    std::size_t asks;
    double after;
  };
  // The request starts at 0.
  const Case cases[] = {{5, std::nullopt, 0, 5}, {5, std::nullopt, 0, 5}, {3, std::nullopt, 1, 5}, {3, "1111", 1, 3}};
  // The cases build on each other, 0 to 5, 5 to 5, then 3. Raising or repeating the price asks
  // nothing, while 3 is below 5 and asks. Refused, the price stays 5; with 1111 it becomes 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " " + c.pin.value_or("none"));
    bed.scripted->calls.clear();
    bed.scripted->passcodes = {c.pin};
    const std::size_t before = priced();
    page->tapPriceOverride();
    typePrice(c.price);
    ASSERT_TRUE(bed.settleUntil([&] { return !page->busy(); }));
    EXPECT_EQ(bed.passcodeAsks(), c.asks);
    // A price that took effect was posted once, even the repeated 5. In the refused case after is
    // 5 and price is 3, so no post is added.
    EXPECT_EQ(priced(), before + (c.after == c.price ? 1 : 0));
    EXPECT_DOUBLE_EQ(requestsOf(0).front().price, c.after);
  }
  // A dismissed dialog changes nothing.
  const std::size_t before = priced();
  page->tapPriceOverride();
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("NumberInputPopup"); }));
  bed.dialogs().answer(bed.dialogs().topId(), {});
  ASSERT_TRUE(bed.settleUntil([&] { return !page->busy(); }));
  EXPECT_EQ(priced(), before);
}

TEST_F(HandheldSpecialRequests, GroupsTakeTheirColoursAndAChangeClearsTheChoiceAndTheHighlight) {
  const QVariantList groups = page->groups();
  ASSERT_EQ(groups.size(), 2);
  // The first group has no colour to show, so its entry carries an invalid value, not a default
  // colour.
  EXPECT_FALSE(groups[0].toMap().value("color").isValid());
  EXPECT_EQ(groups[1].toMap().value("color").value<QColor>(), QColor(0xFF, 0x88, 0x00));
  EXPECT_EQ(page->items().size(), 3);
  page->tapItem(2);
  ASSERT_TRUE(bed.settleUntil([&] { return page->hasChosen(); }));
  page->tapGroup(1);
  EXPECT_FALSE(page->hasChosen());
  // An index of -1 means that no item is highlighted. Keeping the old 2 would point past the
  // second group's single item.
  EXPECT_EQ(page->itemIndex(), -1);
  EXPECT_EQ(page->groupIndex(), 1);
  EXPECT_EQ(page->items().size(), 1);
  // Choosing a prefix clears the choice too.
  page->tapRow(0);
  ASSERT_TRUE(page->hasChosen());
  page->tapPrefix(2);
  EXPECT_FALSE(page->hasChosen());

  const struct {
    const char* text;
    bool valid;
  } colours[] = {{"#FF8800", true}, {"ff8800", true}, {"", false}, {"#GG0000", false}, {"#FFF", false}};
  // The hash may be left out, but six hex digits are needed: the three-digit "#FFF" is refused, as
  // are letters beyond F.
  for (const auto& c : colours) EXPECT_EQ(groupColor(std::string(c.text)).isValid(), c.valid) << c.text;
  EXPECT_FALSE(groupColor(std::nullopt).isValid());
}

TEST_F(HandheldSpecialRequests, WithSeveralLinesSelectedEveryChangeGoesToTheFirst) {
  const auto all = lines();
  ASSERT_EQ(all.size(), 2u);
  // Selected in reverse, so the first selected line is the order's second. This tells the
  // selection's order from the order's own.
  bed.holders().selectedOrderDetails.set({all[1], all[0]});
  page->tapItem(0);
  ASSERT_TRUE(bed.settleUntil([&] { return page->hasChosen(); }));
  page->plus();
  ASSERT_TRUE(bed.settleUntil([&] { return page->quantity() == 2; }));
  EXPECT_EQ(requestsOf(1).size(), 1u);
  EXPECT_TRUE(requestsOf(0).empty());
  // The path part matches every post made beneath it, so the add and any later posted change are
  // checked for the same line.
  for (const auto* q : requests("POST", "/special-request"))
    EXPECT_EQ(q->queryValue("detail_id"), all[1]->id.value_or(""));
}

TEST_F(HandheldSpecialRequests, WithoutASelectedLineNothingIsSent) {
  bed.holders().selectedOrderDetails.set({});
  const std::size_t before = bed.requests();
  page->tapItem(0);
  bed.settle();
  // Waits until the page is idle, so a request sent late would still be counted below.
  ASSERT_TRUE(bed.settleUntil([&] { return !page->busy(); }));
  EXPECT_EQ(bed.requests(), before);
  EXPECT_TRUE(page->rows().isEmpty());
}

TEST_F(HandheldSpecialRequests, ThePanelsButtonOpensThisPageThroughItsSeam) {
  // Taken from the order page's own panel; the controller made in SetUp plays no part in this
  // test.
  ActionPanelController& panel = *p->actionPanel();
  panel.tap("specialRequest");
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().contains("Handheld/SpecialRequestPage.qml"); }));
  bed.dialogs().answer(bed.dialogs().topId(), {});
  ASSERT_TRUE(bed.settleUntil([&] { return topDialog().isEmpty(); }));
}

}  // namespace
}  // namespace kelth::handheld_taking_order_tests
