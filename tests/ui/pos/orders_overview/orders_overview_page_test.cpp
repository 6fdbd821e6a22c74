// The orders overview against the stand-ins: the cards and their lines, the
// filters, search, sort and ranges on a fixed clock, and what the preview
// closes with (rights, print, void and reopen with the house-account
// refunds, the customer displays set to rest).

#include <gtest/gtest.h>

#include "core/translations.h"
#include "payments/terminal/payment_terminal_api.h"
#include "records/order/order.h"
#include "records/org/pos_display_setting.h"
#include "records/stored_records.h"
#include "services/display/customer_facing_display_relay.h"
#include "services/tables/all_order_provider.h"
#include "standin/sample_order_lists.h"
#include "support/recording_window_bus.h"
#include "ui/controls/popups/custom_item_controller.h"
#include "tests/ui/pos/dine_in/dine_in_test_support.h"
#include "ui/pos/orders_overview/custom_date_picker.h"
#include "ui/pos/orders_overview/orders_overview_page.h"

namespace kelth {
namespace {

using testing::DineInBed;
using OverviewAction = OrdersOverviewPageController::Action;
using P = StaffPermission;

// Wednesday 3 March 2027, 10:00 local.
const DateTime kWednesday = DateTime::fromFields(2027, 3, 3, 10);

// Each row is created one hour before the fixed clock, at 09:00. Rows from here thus tie on
// creation time, and a sort by date has to fall back on the order number.
Json simpleRow(const char* id, const char* number, const char* type, const char* status) {
  const std::string at = kWednesday.addSeconds(-3600).toIso();
  return {{"id", id}, {"orderNumber", number}, {"orderType", type}, {"orderStatus", status}, {"origin", "POS"},
          {"created", at}, {"createdTimeForDisplay", at}, {"totalAmount", 10.0}, {"serverName", "Mia"},
          {"customerName", ""}, {"customerPhone", ""}, {"customerAddress", ""}};
}

// Adds to the dine-in bed an order provider on a fixed clock and a bus that records what is sent
// to the customer displays. The provider belongs to the bed, not the page, so its state carries
// over when a test closes one page and opens another.
struct OverviewBed : DineInBed {
  OverviewBed() : provider(http().env(), [] { return kWednesday; }) {
    context().displayRelay().setMessageBus(&bus);
    context().displayRelay().setDisplayWindow(2);
  }
  // Dialogs, staff questions and pushed routes go through the same scripted hooks as in the
  // dine-in bed, so a test reads them back from the bed's own records.
  OrdersOverviewDeps overviewDeps() {
    DineInPageDeps d = deps();
    OrdersOverviewDeps o;
    o.services = d.services;
    o.orders = &provider;
    o.formats = &formats;
    o.secondary = context().secondaryScreenServiceProvider();
    o.relay = &context().displayRelay();
    o.bodyDialogs = &column.dialogs;
    o.askStaff = d.askStaff;
    o.push = d.push;
    return o;
  }
  std::unique_ptr<OrdersOverviewPageController> page() {
    // Counted before opening, so the wait below notices this page's load even if an earlier page
    // in the same test has already queried.
    const std::size_t before = dateQueries().size();
    auto p = std::make_unique<OrdersOverviewPageController>();
    p->open(overviewDeps());
    EXPECT_TRUE(testing::waitUntil([&] { return dateQueries().size() > before; }));
    // The reset publishes once its load has come back.
    EXPECT_TRUE(testing::waitUntil([&] {
      // A reused provider may still hold the previous page's filters, so the wait is for the
      // defaults as well as for the load. Orders are waited for only when rows() stored some;
      // otherwise an empty list is a valid end state.
      const OrdersOverviewDTO& v = provider.value();
      return v.searchText.empty() && v.typeFilter == "all" && v.statusFilter == "all" && v.dateRange == "now" &&
             (!listed || !provider.allOrders().empty());
    }));
    settle();
    return p;
  }
  // Runs a fixed number of event loop passes to deliver work already queued. It waits for no
  // condition, so it is no replacement for waitUntil.
  void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }
  void rows(std::vector<Json> list) {
    // Makes page() wait until orders have arrived, so call rows() before opening the page.
    listed = true;
    for (Json& r : list) store().table("orders")[r["id"].get<std::string>()] = r;
  }
  std::vector<std::string> cardIds(const OrdersOverviewPageController& p) {
    std::vector<std::string> out;
    for (const auto& c : p.cards()->cards()) out.push_back(c.orderId);
    return out;
  }
  // The start and end of each date request in the order sent; a parameter that was not sent reads
  // as an empty string.
  std::vector<std::pair<std::string, std::string>> dateQueries() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& r : http().server.requestsTo("GET", "/api/order/date"))
      out.emplace_back(r.queryValue("start").value_or(""), r.queryValue("end").value_or(""));
    return out;
  }
  bool displaysRested() {
    const auto m = bus.methods();
    // Looks at the last message only: a reset followed by anything else does not count, nor does a
    // bus that received nothing.
    return !m.empty() && m.back() == CustomerFacingDisplayRelay::kReset;
  }
  const Translator& tr() { return *context().translations(); }

  AllOrderProvider provider;
  bool listed = false;  // rows the list reads were put into the store
  OrderCardFormats formats;
  testing::RecordingWindowBus bus;
};

PosDisplaySetting displayWith(std::vector<std::pair<std::int64_t, std::int64_t>> typeAndLine) {
  PosDisplaySetting s;
  // The pairs are given as type then line, but the record takes the line first and the type last:
  // {1, 3} becomes {3, 1, 1}.
  for (auto [type, line] : typeAndLine) s.orderDetailDisplayFormats.push_back({line, 1, type});
  return s;
}

TEST(OrdersOverviewCards, HeaderNamesTypeTableCarAndPlatform) {
  Translations tr;
  struct Case {
    Json row;
    std::string label;
    std::string table;
    bool car;
    std::uint32_t glyph;
  };
  // A "stay" order with a table name is labelled dine-in and shows the table; the same type
  // without one keeps the "stay" label.
  Json table12 = simpleRow("a", "1", "stay", "open");
  table12["tableName"] = "12";
  Json doordash = simpleRow("b", "2", "delivery", "open");
  doordash["origin"] = "Online Order";
  doordash["originPlatform"] = "DOORDASH";
  doordash["customerAddress"] = "4417";
  Json own = simpleRow("c", "3", "pickup", "open");
  // An online order from a platform the code does not know still gets a glyph, whereas the two POS
  // orders expect 0.
  own["origin"] = "Online Order";
  own["originPlatform"] = "NEWCOMER";
  const std::vector<Case> cases = {{table12, tr.tr("dineIn"), "12", false, 0},
                                   {simpleRow("d", "4", "stay", "open"), tr.tr("stay"), "", false, 0},
                                   {doordash, tr.tr("delivery"), "", true, 62366},
                                   {own, tr.tr("pickup"), "", false, 62451}};
  for (const Case& c : cases) {
    const OverviewCardHeader h = overviewCardHeader(fromJson<SimpleOrder>(c.row), tr);
    EXPECT_EQ(h.typeLabel, c.label) << c.row.dump();
    EXPECT_EQ(h.table, c.table);
    EXPECT_EQ(h.car, c.car);
    EXPECT_EQ(h.platformGlyph, c.glyph);
  }
}

TEST(OrdersOverviewCards, LinesFollowTheFormatsOfTheirTypeInCardOrder) {
  // Entries outside the six order types are skipped.
  const PosDisplaySetting s = displayWith({{1, 3}, {1, 1}, {1, 9}, {1, 6}, {7, 2}, {0, 2}});
  const OrderCardFormatMap map = formatMapOf(s.orderDetailDisplayFormats);
  EXPECT_EQ(map.size(), 1u);
  Json row = simpleRow("a", "57", "delivery", "open");
  row["totalAmount"] = 1234.5;
  // Only the display time is changed, to 18:05, while "created" stays at 09:00. The "6:05 PM"
  // below shows which of the two the card reads.
  row["createdTimeForDisplay"] = DateTime::fromFields(2027, 3, 3, 18, 5).toIso();
  const auto lines = overviewCardLines(fromJson<SimpleOrder>(row), map.at("delivery"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].glyph, 62233u);
  EXPECT_EQ(lines[0].text, "57");
  EXPECT_EQ(lines[1].text, "6:05 PM");
  EXPECT_EQ(lines[2].glyph, 62229u);
  EXPECT_EQ(lines[2].text, "$1,234.50");
  // A line whose value is empty keeps its place in the list instead of being dropped.
  EXPECT_EQ(lines[3].text, "");  // no platform
  // The map is kept once filled: later settings reach the cards after a restart.
  OrderCardFormats formats;
  // The result is not needed; the call is there to fill the map, so that the next one can be shown
  // to ignore the later settings.
  formats.of(&s);
  const PosDisplaySetting later = displayWith({{2, 1}});
  EXPECT_EQ(formats.of(&later).count("pickup"), 0u);
}

TEST(OrdersOverviewCards, DeliveryOnlyFormatsLeavePickupCardsEmptyAtTheCommonHeight) {
  OverviewBed bed;
  PosDisplaySetting s = displayWith({{1, 1}, {1, 2}, {1, 3}});
  s.displayFontSize = 20;
  // The cached data is copied, changed and set again as a new object. This has to happen before
  // the page opens, because the card formats are kept from their first use.
  auto data = std::make_shared<Data>(*bed.context().storeData()->cachedData());
  data->posDisplaySetting = s;
  bed.context().storeData()->setCachedData(data);
  bed.rows({simpleRow("o-1", "1", "delivery", "open"), simpleRow("o-2", "2", "pickup", "paid")});
  auto page = bed.page();
  ASSERT_EQ(page->cards()->count(), 2);
  for (const auto& c : page->cards()->cards()) EXPECT_EQ(c.lines.size(), c.orderId == "o-1" ? 3u : 0u);
  // The height follows the longest format, delivery's three lines, at font size 20: (60 + 20) *
  // 1.4 + 24 = 136. The pickup card has no lines but shares this height.
  EXPECT_DOUBLE_EQ(page->cardHeight(), (3 * 20 + 20) * 1.4 + 24);
  EXPECT_EQ(page->cards()->cards()[0].color, 0x757575u);  // "2" sorts first descending
}

TEST(OrdersOverviewFilters, TypeStatusSearchAndSortCommandTheHolder) {
  OverviewBed bed;
  // Open, with a formatted phone number and a number of its own, so that the search below can
  // match it by phone alone.
  Json phone = simpleRow("o-3", "3", "to go", "open");
  phone["customerPhone"] = "(555) 123-4567";
  Json online = simpleRow("o-4", "4", "pickup", "paid");
  online["origin"] = "Online Order";
  online["originPlatform"] = "GRUBHUB";
  bed.rows({simpleRow("o-9", "9", "stay", "open"), simpleRow("o-10", "10", "stay", "void"), phone, online});
  auto page = bed.page();
  // Newest first; of one creation time, by number read as a number: 10, 9, 4, 3.
  EXPECT_EQ(bed.cardIds(*page), (std::vector<std::string>{"o-10", "o-9", "o-4", "o-3"}));

  // "online" goes by the origin, not the order type: the one match is stored as a pickup order.
  page->setTypeFilter("online");
  EXPECT_EQ(bed.cardIds(*page), (std::vector<std::string>{"o-4"}));
  page->setTypeFilter("all");
  page->setStatusFilter("open");
  page->setStatusFilter("open");  // the chosen one again keeps it
  EXPECT_EQ(bed.cardIds(*page), (std::vector<std::string>{"o-9", "o-3"}));
  EXPECT_TRUE(page->statusChoices()[0].toMap()["selected"].toBool());
  page->setStatusFilter("all");

  // Queued before the dialog opens and run when it does, with that dialog's controller at hand.
  // The search text travels in the "name" entry of the result.
  bed.column.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    auto* editor = testing::ScriptedBodyDialogs::controllerOf<CustomItemViewController>(d);
    EXPECT_EQ(editor ? editor->title() : QString(), "Name/Phone#/Order#");
    return QVariant(QVariantMap{{"name", "555-12"}, {"amount", 0}});
  });
  testing::runTask(page->searchDialog());
  EXPECT_EQ(bed.column.dialogs.opened.back().body, "Controls/popups/CustomItemView.qml");
  // "555-12" does not occur literally in "(555) 123-4567"; it matches because punctuation is left
  // out of the comparison: 55512 begins 5551234567.
  EXPECT_EQ(bed.cardIds(*page), (std::vector<std::string>{"o-3"}));
  EXPECT_EQ(page->searchText(), "555-12");
  // Closed without a result: nothing changes.
  testing::runTask(page->searchDialog());
  EXPECT_EQ(page->searchText(), "555-12");

  page->toggleSort();
  EXPECT_FALSE(page->descending());
  // Reopened: the filters and search are reset, the sort stays.
  page.reset();
  page = bed.page();
  EXPECT_FALSE(page->descending());
  EXPECT_EQ(page->searchText(), "");
  EXPECT_EQ(bed.cardIds(*page), (std::vector<std::string>{"o-3", "o-4", "o-9", "o-10"}));
}

TEST(OrdersOverviewRanges, Last7EndsAtTodaysMidnightAndACustomRangeAtNoonAfterTo) {
  OverviewBed bed;
  auto page = bed.page();
  EXPECT_EQ(page->rangeLabel(), QString::fromStdString(bed.tr().tr("dtw.last")));
  page->chooseRange("last7");
  EXPECT_TRUE(testing::waitUntil([&] { return bed.dateQueries().size() == 2; }));
  // On 3 March, seven days back is 24 February at midnight. The end is the midnight that began
  // today, so orders made today are outside this range.
  EXPECT_EQ(bed.dateQueries()[1], std::make_pair(std::string("2027-02-24 00:00:00.000"), std::string("2027-03-03 00:00:00.000")));

  // The expected end is 00:00 on the day after To, which takes in the whole To day: 3 March gives
  // 4 March. With To before From, the start of 5 March is sent along with the earlier end of 3
  // March, neither swapped nor refused.
  struct Case {
    QDate from, to;
    std::string label, start, end;
  };
  const std::vector<Case> cases = {
      // The chosen days, up to the midnight after the last.
      {{2027, 3, 1}, {2027, 3, 3}, "Mar 01, 2027 - Mar 03, 2027", "2027-03-01 00:00:00.000", "2027-03-04 00:00:00.000"},
      // To before From is taken as it is.
      {{2027, 3, 5}, {2027, 3, 2}, "Mar 05, 2027 - Mar 02, 2027", "2027-03-05 00:00:00.000", "2027-03-03 00:00:00.000"},
  };
  for (const Case& c : cases) {
    // The case is captured by value because the answer runs later, inside customRange(). Headings
    // are checked between the two choices, while To is still blank.
    bed.column.dialogs.answers.push_back([c](const BodyDialog& d) -> std::optional<QVariant> {
      auto* picker = testing::ScriptedBodyDialogs::controllerOf<CustomDatePickerController>(d);
      if (!picker) return std::nullopt;
      picker->chooseFrom(c.from);
      EXPECT_EQ(picker->fromHeading(), "From: " + c.from.toString("MM/dd/yyyy"));
      EXPECT_EQ(picker->toHeading(), "To: ");
      picker->chooseTo(c.to);
      return QVariant(true);
    });
    testing::runTask(page->customRange());
    EXPECT_EQ(bed.column.dialogs.opened.back().body, "Pos/orders_overview/CustomDatePicker.qml");
    EXPECT_EQ(page->rangeLabel().toStdString(), c.label);
    EXPECT_EQ(bed.dateQueries().back(), std::make_pair(c.start, c.end));
  }
  // One date only: nothing changes.
  const std::size_t loads = bed.dateQueries().size();
  // Picks From alone and closes without a result; neither a load nor a new label may follow.
  bed.column.dialogs.answers.push_back([](const BodyDialog& d) -> std::optional<QVariant> {
    testing::ScriptedBodyDialogs::controllerOf<CustomDatePickerController>(d)->chooseFrom({2027, 1, 1});
    return std::nullopt;
  });
  testing::runTask(page->customRange());
  EXPECT_EQ(bed.dateQueries().size(), loads);
  EXPECT_EQ(page->rangeLabel().toStdString(), cases.back().label);
  // The label goes with the search panel.
  page->showSearch();
  page->hideSearch();
  page->showSearch();
  EXPECT_EQ(page->rangeLabel(), "");
}

// The preview's roads on an order held by the stand-in.
Json paidOrder(const std::string& id, std::int64_t printCount, const char* server = "Mia") {
  // The order number is the last three characters of the id, "order-501" giving "501", so an id
  // needs at least three.
  Json o = testing::sampleOrderJson(id, id.substr(id.size() - 3));
  o["orderStatus"] = "paid";
  o["serverName"] = server;
  o["printCount"] = printCount;
  // Every line is marked as sent, so that printing does not first ask about unsent items. The test
  // of that question sets one line back to "new".
  for (auto& seat : o["seatList"])
    for (auto& line : seat["detailsList"]) line["sendStatus"] = "sent";
  return o;
}

TEST(OrdersOverviewPreview, EachButtonAsksItsRights) {
  // The defaults describe an order served by Mia and not yet printed. Changing the server to Leo
  // adds fullAccessOrder to the rights for loading, and a print count of 1 turns a free print into
  // one that needs the reprint right.
  struct Case {
    OverviewAction action;
    std::vector<P> rights;
    const char* server = "Mia";
    std::int64_t printCount = 0;
  };
  const std::vector<Case> cases = {
      {OverviewAction::load, {P::takeOrder}},
      {OverviewAction::load, {P::fullAccessOrder, P::takeOrder}, "Leo"},
      {OverviewAction::void_order, {P::voidOrders}},
      {OverviewAction::reopen, {P::reopenOrders}},
      {OverviewAction::print, {}},
      {OverviewAction::print, {P::reprint}, "Mia", 1},
      {OverviewAction::pay, {P::accessPaymentPage}},
      {OverviewAction::tip, {P::tipAdjust}},
  };
  for (const Case& c : cases) {
    // A fresh bed for each case keeps the recorded questions and routes from mixing.
    OverviewBed bed;
    auto order = bed.preview(paidOrder("order-501", c.printCount, c.server));
    auto page = bed.page();
    // The preview and the page's opening make requests of their own; clearing them leaves only
    // those of the action.
    bed.http().server.clearRequests();
    testing::runTask(page->handleAction(c.action, order));
    if (c.rights.empty()) {
      EXPECT_TRUE(bed.asked.empty());
    } else {
      ASSERT_EQ(bed.asked.size(), 1u) << int(c.action);
      EXPECT_EQ(bed.asked[0].rights, c.rights) << int(c.action);
      EXPECT_TRUE(bed.asked[0].checkCurrentStaff);
      // No staff member was queued to answer, so an action that asks must stop before it sends a
      // request. The free print is left out of this check because nothing holds it back.
      EXPECT_TRUE(bed.paths().empty()) << int(c.action);
    }
    EXPECT_TRUE(bed.pushed.empty());
  }
}

TEST(OrdersOverviewPreview, LoadOpensAnOrderThatIsNotPaidAndPayKeepsItLocked) {
  OverviewBed bed;
  Json open = paidOrder("order-502", 0, "Leo");
  open["orderStatus"] = "open";
  auto order = bed.preview(open);
  auto page = bed.page();
  // Queued anew before each action: it supplies the staff member for that one rights question.
  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleAction(OverviewAction::load, order));
  ASSERT_EQ(bed.pushed.size(), 1u);
  EXPECT_EQ(bed.pushed[0].route, "/taking-order");
  const auto params = bed.pushed[0].argument.value<TakingOrderParams>();
  EXPECT_EQ(params.order->id, "order-502");
  EXPECT_EQ(params.guests, 1);
  EXPECT_EQ(params.deliveryFee, "0");

  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleAction(OverviewAction::pay, order));
  EXPECT_EQ(bed.pushed.back().route, "/payment");
  // Going to payment keeps the order locked, unlike the void, reopen and print roads, which are
  // checked to end with no lock.
  EXPECT_EQ(bed.lockedOrder(), "order-502");

  auto paid = bed.preview(paidOrder("order-503", 0));
  bed.members.push_back(bed.member("Mia", 7));
  testing::runTask(page->handleAction(OverviewAction::load, paid));
  // The count stays at two although a staff member was supplied, so it is the paid status that
  // keeps this order from being loaded.
  EXPECT_EQ(bed.pushed.size(), 2u);
}

TEST(OrdersOverviewPreview, AClosedPreviewRestsTheDisplaysAndAButtonActsOnAFreshCopy) {
  OverviewBed bed;
  bed.preview(paidOrder("order-504", 0));
  auto page = bed.page();
  // No answer is queued, so the preview closes without a button: the displays are reset and no
  // rights are asked for.
  testing::runTask(page->showPreviewDialog("order-504"));
  EXPECT_EQ(bed.column.dialogs.opened.back().body, "Pos/order_column/OrderPreview.qml");
  EXPECT_EQ(bed.column.dialogs.opened.back().width, 450);
  EXPECT_TRUE(bed.displaysRested());
  EXPECT_TRUE(bed.asked.empty());

  // The preview showed no print yet; the copy fetched after it closed did.
  bed.store().table("orders")["order-504"]["printCount"] = 1;
  bed.column.dialogs.answer(QVariant(QString("print")));
  testing::runTask(page->showPreviewDialog("order-504"));
  ASSERT_EQ(bed.asked.size(), 1u);
  // Reprint is asked for only when the print count is above zero, so the action worked from the
  // stored order as changed above and not from the one first put there with 0.
  EXPECT_EQ(bed.asked[0].rights, std::vector<P>{P::reprint});
}

TEST(OrdersOverviewPreview, APrintOfUnsentLinesAsksToSendThemFirst) {
  OverviewBed bed;
  Json o = paidOrder("order-505", 0);
  o["orderStatus"] = "open";
  // One unsent line is enough to bring up the question.
  o["seatList"][0]["detailsList"][0]["sendStatus"] = "new";
  auto order = bed.preview(o);
  auto page = bed.page();
  // Declining must send nothing. The same order is then printed again with the question accepted,
  // which makes exactly one send request, releases the lock and resets the displays.
  bed.confirms.push_back(false);
  testing::runTask(page->handleAction(OverviewAction::print, order));
  ASSERT_EQ(bed.questions.size(), 1u);
  EXPECT_EQ(bed.questions[0], "alert|Not all items have been sent. Would you like to send items and print check?");
  EXPECT_TRUE(bed.http().server.requestsTo("POST", "/v2/details/send/unsent").empty());

  bed.confirms.push_back(true);
  testing::runTask(page->handleAction(OverviewAction::print, order));
  EXPECT_EQ(bed.http().server.requestsTo("POST", "/v2/details/send/unsent").size(), 1u);
  EXPECT_EQ(bed.lockedOrder(), "");
  EXPECT_TRUE(bed.displaysRested());
}

// The void and reopen roads on the shared workflow.
struct OverviewVoidBed : OverviewBed {
  OverviewVoidBed() {
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = "dejavoo";
    setting.paymentSetting.ipAddress = "127.0.0.1";
    StoredRecords(*http().storage).setPosTerminalSetting(setting);
    store().table("ccTransactions") = Json::array();
  }
  void cardSale(const std::string& reference, const char* card, double amount) {
    TerminalContext t = terminals->context();
    const PaymentResult paid = testing::runTask(PaymentTerminalApi("dejavoo", t).payCC(reference, false, amount, 0));
    EXPECT_TRUE(paid.success) << paid.message;
    store().table("ccTransactions").push_back({{"POSReferenceNumber", reference}, {"orderID", "order-650"},
                                               {"cardNum", card}, {"creditTerminalType", "dejavoo"},
                                               {"terminalIP", "127.0.0.1"}, {"status", "Approved"},
                                               {"totalAmount", amount}, {"RefNum", "1"}});
  }
  // Paid in two parts, 12.0 by card and 5.5 on a customer's house account. The tests pass 12 to
  // cardSale so that the recorded card sale agrees with the first part.
  std::shared_ptr<const Order> partlyOnHouseAccount() {
    Json o = paidOrder("order-650", 1);
    o["paymentList"] = Json::array({{{"paymentType", "credit"}, {"paidAmount", 12.0}},
                                    {{"paymentType", "house account"}, {"paidAmount", 5.5}, {"customerID", "cu-1"}}});
    return preview(o);
  }
  // Counts requests to the house-account path whatever the answer was, so a refused credit counts
  // as one too.
  std::size_t refunds() {
    std::size_t n = 0;
    for (const auto& r : cloud.requests()) n += r.path == "/api/v1/house-account/pos/transactions";
    return n;
  }
  std::string storedStatus() { return store().table("orders")["order-650"]["orderStatus"].get<std::string>(); }
};

TEST(OrdersOverviewVoid, AFirstDeclinedCardLeavesTheOrderAndItsHouseAccountAlone) {
  OverviewVoidBed bed;
  bed.cardSale("DV-1", "************1111", 12);
  auto order = bed.partlyOnHouseAccount();
  // Switched only after the sale, which the terminal had to approve for cardSale to pass.
  bed.dejavoo.setMode(standin::TerminalMode::Decline);
  auto page = bed.page();
  // A void needs three answers ready before it starts: the staff member for the rights, the
  // confirmation, and the reason typed into the dialog.
  bed.members.push_back(bed.member("Mia", 7));
  bed.confirms.push_back(true);
  bed.column.dialogs.answer(QVariant(QString("Wrong order")));
  testing::runTask(page->handleAction(OverviewAction::void_order, order));
  EXPECT_EQ(bed.questions.at(0), bed.tr().tr("notice") + "|" + bed.tr().tr("voidOrder.content"));
  // The card comes before the house account: once it is declined, no credit is sent, the order
  // stays paid and its lock is released.
  EXPECT_EQ(bed.refunds(), 0u);
  EXPECT_EQ(bed.storedStatus(), "paid");
  EXPECT_EQ(bed.lockedOrder(), "");
  EXPECT_TRUE(bed.displaysRested());
}

// The house account is credited once the order changed: a refused credit
// leaves the order voided (or reopened) and is said plainly.
TEST(OrdersOverviewVoid, VoidAndReopenCreditTheHouseAccountOnceTheOrderChanged) {
  struct Case {
    OverviewAction action;
    bool refused;
    std::string status;
  };
  const std::vector<Case> cases = {{OverviewAction::void_order, false, "void"},
                                   {OverviewAction::void_order, true, "void"},
                                   {OverviewAction::reopen, false, "open"},
                                   {OverviewAction::reopen, true, "open"}};
  for (const Case& c : cases) {
    OverviewVoidBed bed;
    bed.cardSale("DV-1", "************1111", 12);
    auto order = bed.partlyOnHouseAccount();
    // Set after the sale and the order are in place; from here the house-account credit is
    // answered with an error.
    if (c.refused) bed.cloud.failWith(400, R"({"code":"1","message":"refused"})");
    auto page = bed.page();
    bed.members.push_back(bed.member("Ava", 11));
    bed.confirms.push_back(true);
    // Only the void has a reason queued; the reopen goes on from its confirmation alone.
    if (c.action == OverviewAction::void_order) bed.column.dialogs.answer(QVariant(QString("Wrong order")));
    testing::runTask(page->handleAction(c.action, order));
    // The case's index, taken from its address. This works only while c is a reference into the
    // vector, not a copy.
    const int i = int(&c - cases.data());
    // One request in the refused cases as well: the credit is tried once and not repeated.
    EXPECT_EQ(bed.refunds(), 1u) << i;
    EXPECT_EQ(bed.storedStatus(), c.status) << i;
    EXPECT_EQ(bed.lockedOrder(), "") << i;
    const auto kinds = bed.column.alerts->kinds();
    // Requires the reopen message to be the last alert. In the refused reopen both messages are
    // expected, so the one about the unsent refund has to come before it.
    const bool reopened = std::find(kinds.begin(), kinds.end(), "successAlert") != kinds.end() &&
                          bed.column.alerts->calls.back().text == bed.tr().tr("reopenSuccess");
    EXPECT_EQ(reopened, c.action == OverviewAction::reopen) << i;
    bool said = false;
    for (const auto& call : bed.column.alerts->calls) said = said || call.text == bed.tr().tr("voidOrder.refundNotSent");
    EXPECT_EQ(said, c.refused) << i;
    if (c.action == OverviewAction::void_order) {
      const auto voids = bed.http().server.requestsTo("POST", "/api/order/void");
      ASSERT_EQ(voids.size(), 1u);
      // The staff member who granted the right is named, not Mia, who served the order.
      EXPECT_EQ(voids[0].queryValue("authorized_by"), "Ava");
    }
    EXPECT_TRUE(bed.displaysRested()) << i;
  }
}

TEST(OrdersOverviewVoid, ADeclinedReopenStopsWithoutRestingTheDisplays) {
  OverviewVoidBed bed;
  auto order = bed.partlyOnHouseAccount();
  auto page = bed.page();
  bed.members.push_back(bed.member("Mia", 7));
  bed.confirms.push_back(false);
  // Taken after the page has opened, so messages from the opening do not matter: declining the
  // question must add none.
  const std::size_t before = bed.bus.sent.size();
  testing::runTask(page->handleAction(OverviewAction::reopen, order));
  EXPECT_EQ(bed.questions.at(0), bed.tr().tr("notice") + "|" + bed.tr().tr("reopenOrder.content"));
  EXPECT_EQ(bed.bus.sent.size(), before);
  // The order is still paid: without the confirmation the reopen never reaches the server's copy.
  EXPECT_EQ(bed.storedStatus(), "paid");
}

}  // namespace
}  // namespace kelth
