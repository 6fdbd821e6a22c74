#include "tests/ui/pos/order_column/order_column_fixture.h"

#include "app/order_column_wiring.h"
#include "records/catalog/data.h"
#include "records/org/branch.h"
#include "records/stored_records.h"

namespace kelth::testing {

namespace {

// Subtotal and total get the same amount, zero unless given. The request list is an empty array
// that a caller may overwrite.
Json modifier(const std::string& id, std::int64_t item, std::int64_t group, double amount = 0) {
  return {{"id", id}, {"modifierItemID", item}, {"modifierGroupID", group}, {"quantity", 1},
          {"subtotalAmount", amount}, {"totalAmount", amount}, {"specialRequestList", Json::array()}};
}

Json request(const std::string& id, const std::string& prefix, std::int64_t requestId, double price = 0) {
  return {{"id", id}, {"prefix", prefix}, {"requestID", requestId}, {"quantity", 1}, {"price", price}};
}

// A plain line with all its lists present but empty; callers fill in just the lists they need. The
// subtotal is taken as given and is not worked out from the quantity.
Json line(const std::string& id, std::int64_t item, std::int64_t quantity, double subtotal, const char* status) {
  return {{"id", id},
          {"menuID", 11},
          {"menuItemID", item},
          {"quantity", quantity},
          {"subtotalAmount", subtotal},
          {"orderType", "stay"},
          {"sendStatus", status},
          {"breakLine", false},
          {"comboDetailsList", Json::array()},
          {"modifierList", Json::array()},
          {"specialRequestList", Json::array()},
          {"discountList", Json::array()},
          {"promotionList", Json::array()},
          {"taxList", Json::array()}};
}

}  // namespace

// Tests rely on the ids, the positions and the sums of this order. The subtotal 49.0 is 16.5 +
// 12.0 + 18.0 + 2.5, without the deleted line's 11.0, and 49.0 plus 4.41 tax makes 53.41. Change a
// line and these figures must follow.
Json sampleOrderJson(const std::string& id, const std::string& number) {
  Json soup = line("line-soup", 1003, 1, 16.5, "new");
  Json beef = modifier("mod-beef", 212, 201, 3.0);
  // This request hangs on the modifier, while the one below hangs on the line itself, so both
  // depths are covered.
  beef["specialRequestList"] = Json::array({{{"id", "sr-beef"}, {"prefix", "Less"}, {"requestID", 231}, {"quantity", 1}, {"price", 0}}});
  soup["modifierList"] = Json::array({beef, modifier("mod-hot", 222, 202)});
  soup["specialRequestList"] = Json::array({request("sr-cilantro", "No", 232)});
  soup["note"] = "Soup in a separate bowl";

  Json combo = line("line-combo", 1007, 1, 12.0, "new");
  // Parts of a combo carry modifiers and requests of their own, one level below the line.
  Json noodles = {{"id", "combo-noodles"}, {"menuItemID", 1004}, {"comboSectionID", "cs-1"}, {"quantity", 1}, {"price", 0.0},
                  {"modifierList", Json::array({modifier("cmod-hot", 222, 202)})},
                  {"specialRequestList", Json::array({request("csr-onion", "Add", 231)})}};
  Json tea = {{"id", "combo-tea"}, {"menuItemID", 1006}, {"comboSectionID", "cs-2"}, {"quantity", 1}, {"price", 0.5},
              {"modifierList", Json::array()}, {"specialRequestList", Json::array()}};
  combo["comboDetailsList"] = Json::array({noodles, tea});

  Json dumplings = line("line-dumplings", 1002, 2, 18.0, "sent");
  dumplings["specialRequestList"] = Json::array({request("sr-onion", "No", 231)});
  dumplings["discountList"] = Json::array({{{"name", "Happy hour"}, {"amount", 1.8}}});
  Json gone = line("line-gone", 1004, 1, 11.0, "sent");
  // A deleted line stays in the seat's list and is known by this field, so counts over the raw
  // lists include it.
  gone["deletedBy"] = "Mia";
  gone["modifierList"] = Json::array({modifier("mod-gone-hot", 222, 202)});
  Json coke = line("line-coke", 1005, 1, 2.5, "new");

  Json order = {{"id", id},
                {"orderNumber", number},
                {"numOfGuest", 2},
                {"orderType", "stay"},
                {"orderStatus", "open"},
                {"serverName", "Mia"},
                {"terminal", "till-7"},
                {"tableName", "T4"},
                {"note", ""},
                {"subtotalAmount", 49.0},
                {"totalAmount", 53.41},
                {"balanceAmount", 53.41},
                {"totalTaxAmount", 4.41},
                {"created", "2026-12-15T19:05:00.000"}};
  // The seats are out of order on purpose of position: index 0 is seat 2, index 1 is seat 0 and
  // index 2 is seat 1. Tests index by position, not by seat number.
  order["seatList"] = Json::array({{{"seat", 2}, {"detailsList", Json::array({coke})}},
                                   {{"seat", 0}, {"detailsList", Json::array({soup, combo})}},
                                   {{"seat", 1}, {"detailsList", Json::array({dumplings, gone})}}});
  return order;
}

// The default reason stands second, so a dialog that just picks the first entry is noticed.
void addColumnStoreExtras(Json& data) {
  data["voidReasons"] = Json::array({{{"id", 1}, {"name", "Customer changed mind"}, {"default", false}},
                                     {{"id", 2}, {"name", "Kitchen mistake"}, {"default", true}},
                                     {{"id", 3}, {"name", "Wrong item rung"}, {"default", false}}});
  // A missing or null setting becomes an empty object first, so the two flags are added without
  // dropping settings already there.
  if (!data["posDisplaySetting"].is_object()) data["posDisplaySetting"] = Json::object();
  data["posDisplaySetting"]["delaySend"] = true;
  data["posDisplaySetting"]["orderBySeat"] = true;
}

ColumnBed::ColumnBed(std::string mode) : bench(std::move(mode)) {
  // A reference into the server's own table, so the assignments below change what the server will
  // answer.
  Json& data = bench.bed().server.store().table("data");
  data = standin::sampleStoreData();
  addColumnStoreExtras(data);
  // Branch and company go into the storage before the data is fetched, so the load already finds
  // them there.
  StoredRecords(*bench.bed().storage).setBranch(fromJson<Branch>(data["branches"][0]));
  bench.bed().storage->setCompanyId(data["company"]["id"].get<std::string>());
  bench.bed().storage->setBranchId(data["branches"][0]["id"].get<std::string>());
  // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be used
  // in a constructor. A failed load marks the test, and the test body still runs.
  EXPECT_TRUE(testing::waitFor(context().dataService()->getDataFromPos()));
  routing = std::make_unique<RoutingSubscribe>(context().posTerminalSettingsProvider(), context().currentOrder(), nullptr);
}

// Starts from the app's real wiring and overrides single members, so whatever is not replaced here
// behaves as in the app.
OrderColumnDeps ColumnBed::deps() {
  OrderColumnDeps d = orderColumnDeps(context());
  d.alerts = alerts;
  d.dialogs = &dialogs;
  d.gate = &gate;
  d.timers = &timers;
  // The prompt is recorded first, then the oldest queued number is used up. An empty queue gives
  // no value, as if the prompt had been cancelled.
  d.askNumber = [this](QString title, QString type) -> QCoro::Task<std::optional<double>> {
    asked.push_back({title, type});
    std::optional<double> next;
    if (!numbers.empty()) {
      next = numbers.front();
      numbers.pop_front();
    }
    co_return next;
  };
  // Works like the number prompt but records only the title; the other two arguments are ignored.
  d.askNote = [this](std::string title, std::string, double) -> QCoro::Task<std::optional<NoteEntry>> {
    noteTitles.push_back(std::move(title));
    std::optional<NoteEntry> next;
    if (!notes.empty()) {
      next = notes.front();
      notes.pop_front();
    }
    co_return next;
  };
  d.routing = routing.get();
  d.navigator = &navigator;
  d.pushRoute = [this](std::string route) { pushedRoutes.push_back(std::move(route)); };
  return d;
}

// The order must be stored before it is fetched, and the requests are cleared last, so that a test
// sees only what its own actions send. The fetch also makes it the current order.
std::shared_ptr<const Order> ColumnBed::openOrder(const Json& order) {
  const std::string id = order["id"].get<std::string>();
  bench.bed().server.store().table("orders")[id] = order;
  auto opened = testing::waitFor(orders().getOrderById(id));
  holders().seatNumber.set(0);
  bench.bed().server.clearRequests();
  return opened;
}

// Returns a copy, so a test cannot change the server through it. An unknown id gives a null value.
Json ColumnBed::storedOrder(const std::string& id) { return bench.bed().server.store().table("orders")[id]; }

std::string ColumnBed::lockedOrder() {
  const Json& current = bench.bed().server.store().table("currentOrders");
  // The key is the terminal's name, the same as in the sample order. The check comes first because
  // reading a missing key from a const Json is undefined; no lock gives an empty string.
  return current.contains("till-7") ? current["till-7"].get<std::string>() : std::string();
}

// Writes each request as method, path and, only if there is one, the query, for example "POST
// /api/order/note?note=Birthday".
std::vector<std::string> ColumnBed::requestLines() {
  std::vector<std::string> out;
  for (const auto& r : bench.bed().server.drivenRequests())
    out.push_back(r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query));
  return out;
}

// Needs a current order, as it reads the seats without a null check. For an unknown line the type
// and id are still set but detail stays null, which tests use to see that a line has gone.
SelectedDetailItem ColumnBed::lineItem(const std::string& lineId) {
  const auto order = bench.context().currentOrder()->value();
  SelectedDetailItem item;
  item.type = item_type::kDetail;
  item.detailId = lineId;
  for (const auto& seat : order->seatList)
    for (const auto& l : seat->detailsList)
      if (l->id == lineId) {
        item.detail = l;
        item.itemId = l->menuItemID;
        // The menu id is optional in the line and text in the selection, so 11 becomes "11" and a
        // missing one is left unset.
        if (l->menuID) item.menuId = std::to_string(*l->menuID);
      }
  return item;
}

}  // namespace kelth::testing
