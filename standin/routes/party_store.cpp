/*
 * Holds the sample restaurant's tables and hands out references into the store, which the routes
 * edit in place. A table is filled the first time it is asked for; for parties and online orders
 * that same call also writes full order records into the "orders" table, has orders::recompute
 * price them, and copies the resulting sums back onto the rows. A table that was set beforehand
 * skips this, so its rows get no order records. seatPartyFor goes through the same accessor, so a
 * newly seated party joins the samples. The last helpers read the terminal's current order and
 * check request bodies.
 */
#include "standin/routes/party_store.h"

#include <string>
#include <vector>

#include "core/math_utils.h"
#include "standin/routes/order_store.h"
#include "standin/sample_store_data.h"

namespace kelth::standin {

namespace {

// The order ids here select the lines in partyOrderRecord, so an id added here without lines there
// yields an order with no items. The amountDue figures are overwritten with the orders' balances
// when parties seeds the table.
Json sampleParties() {
  return Json::parse(R"([
    {"id": "p-1", "name": "Window", "seatTime": "2026-12-15T18:05:00.000Z", "partySize": 4, "amountDue": 42.5,
     "hasQROrder": false, "tables": ["T1"], "tableType": "dinein", "createdBy": "Mia",
     "orders": [{"seatTime": "2026-12-15T18:05:00.000Z", "orderNum": "A101 Dine In", "staffName": "Mia",
                 "partySize": 4, "amountDue": 42.5, "orderStatus": "seated", "isCheckRequested": false,
                 "origin": "pos", "orderID": "o-101", "partyID": "p-1"}]},
    {"id": "p-2", "name": null, "seatTime": "2026-12-15T17:40:00.000Z", "partySize": 6, "amountDue": 88.0,
     "hasQROrder": true, "tables": ["T4", "T5"], "tableType": "dinein", "createdBy": "Leo",
     "orders": [{"seatTime": "2026-12-15T17:40:00.000Z", "orderNum": "A102 Dine In", "staffName": "Leo",
                 "partySize": 3, "amountDue": 88.0, "orderStatus": "sent", "isCheckRequested": false,
                 "origin": "pos", "orderID": "o-102", "partyID": "p-2"},
                {"seatTime": "2026-12-15T17:45:00.000Z", "orderNum": "A103 Dine In", "staffName": "Leo",
                 "partySize": 3, "amountDue": 0.0, "orderStatus": "paid", "isCheckRequested": true,
                 "origin": "qr", "orderID": "o-103", "partyID": "p-2"}]},
    {"id": "p-3", "name": null, "seatTime": "2026-12-15T18:20:00.000Z", "partySize": 1, "amountDue": 12.0,
     "hasQROrder": false, "tables": ["B1"], "tableType": "bar", "createdBy": "Ana",
     "orders": [{"seatTime": "2026-12-15T18:20:00.000Z", "orderNum": "A104 Bar", "staffName": "Ana",
                 "partySize": 1, "amountDue": 12.0, "orderStatus": "check", "isCheckRequested": true,
                 "origin": "pos", "orderID": "o-104", "partyID": "p-3"}]}
  ])");
}

// One queued order of each online status; payment states "paid", "open"
// and "void"; the own platform, QR ordering, catering and outside platforms.
Json onlineRow(const char* id, const char* platform, const char* number, const char* type, const char* status,
               const char* payment, const char* customer, const char* due) {
  // The payment state goes into orderStatus and the queue state into originStatus. The id needs at
  // least three characters, as the phone ends in what follows them: "oo-7" gives 7, and a shorter
  // id makes substr throw. The total stays 0 until onlineOrders copies it from the priced order.
  return Json{{"id", id},
              {"platform", platform},
              {"orderNumber", number},
              {"orderType", type},
              {"orderStatus", payment},
              {"originStatus", status},
              {"serverName", ""},
              {"customerName", customer},
              {"customerPhone", "(555) 010-0" + std::string(id).substr(3)},
              {"restaurantDelivery", false},
              {"itemCount", 2},
              {"totalAmount", 0.0},
              {"created", "2026-12-15T17:30:00.000Z"},
              {"timeDue", due ? Json(due) : Json(nullptr)}};
}

Json sampleOnlineOrders() {
  Json rows = Json::array();
  rows.push_back(onlineRow("oo-1", "DOORDASH", "DD-311", "delivery", "new", "open", "Sam Lee", nullptr));
  rows.push_back(onlineRow("oo-2", "KELTHPOS", "K-12", "pickup", "new", "paid", "Ava Park", nullptr));
  rows.push_back(onlineRow("oo-3", "UBER_EATS", "UE-77", "delivery", "inprogress", "paid", "Noah Kim", nullptr));
  rows.push_back(onlineRow("oo-4", "QR ORDER", "Q-5", "pickup", "ready", "open", "Table T2", nullptr));
  rows.push_back(onlineRow("oo-9", "GRUBHUB", "GH-12", "pickup", "ready", "paid", "Zoe Ward", nullptr));
  rows.push_back(
      onlineRow("oo-5", "KELTHPOS", "K-13", "pickup", "scheduled", "paid", "Mila Diaz", "2026-12-16T19:00:00.000Z"));
  rows.push_back(
      onlineRow("oo-6", "CATERING", "C-2", "delivery", "catering", "open", "Office Co", "2026-12-18T12:00:00.000Z"));
  rows.push_back(onlineRow("oo-7", "GRUBHUB", "GH-9", "pickup", "completed", "paid", "Eli Moss", nullptr));
  rows.push_back(onlineRow("oo-8", "DOORDASH", "DD-305", "delivery", "rejected", "open", "Ivy Chen", nullptr));
  rows.push_back(onlineRow("oo-10", "FANTUAN", "", "delivery", "missed", "open", "Kai Wong", nullptr));
  rows.push_back(onlineRow("oo-11", "HUNGRY_PANDA", "HP-4", "pickup", "void", "void", "Lu Yan", nullptr));
  // Picked by position: index 7 is oo-7, since oo-9 stands fifth, ahead of oo-5. Inserting a row
  // before it would move the flag to another order.
  rows[7]["restaurantDelivery"] = true;
  return rows;
}

// The full order of a queued row, as the lock and the order routes answer
// it: two unsent lines priced from the sample store.
Json onlineOrderRecord(const Json& row) {
  const std::string id = row["id"];
  const std::string platform = row["platform"];
  // Outside is whatever is not one of these three, so a new platform name counts as outside unless
  // it is added here. This decides the origin number below.
  const bool outside = platform != "KELTHPOS" && platform != "QR ORDER" && platform != "CATERING";
  const bool delivery = row["orderType"] == "delivery";
  auto line = [&](const char* n, std::int64_t item, const char* name, std::int64_t quantity, double price) {
    return Json{{"id", id + "-l" + n}, {"menuItemID", item},   {"menuItemName", name},
                {"quantity", quantity}, {"price", price},       {"sendStatus", "new"},
                {"orderType", row["orderType"]}};
  };
  Json order = Json::object();
  order["id"] = id;
  order["orderNumber"] = row["orderNumber"];
  order["numOfGuest"] = platform == "CATERING" ? 12 : 1;
  order["orderType"] = row["orderType"];
  order["orderStatus"] = row["orderStatus"];
  order["serverName"] = "";
  order["terminal"] = "";
  order["originPlatform"] = platform;
  // An outside order gets a number made from the digits of its id, "P1X7" for oo-1; the others
  // have none.
  order["originOrderNumber"] = outside ? Json("P" + id.substr(3) + "X7") : Json(nullptr);
  order["originStatus"] = row["originStatus"];
  order["originPayment"] = row["orderStatus"] == "paid" ? "Card" : "Cash";
  order["customerName"] = row["customerName"];
  order["customerPhone"] = row["customerPhone"];
  order["customerAddress"] = delivery ? Json("12 Harbor St, Unit 4") : Json(nullptr);
  order["created"] = row["created"];
  order["createdTimeForDisplay"] = row["created"];
  order["timeDue"] = row["timeDue"];
  order["note"] = id == "oo-1" ? "Leave at the door" : "";
  order["deliveryFee"] = delivery ? 3.5 : 0.0;
  order["tipsAmount"] = row["orderStatus"] == "paid" ? 2.0 : 0.0;
  order["paidAmount"] = 0.0;
  order["seatList"] = Json::array({{{"seat", 1},
                                    {"name", nullptr},
                                    {"detailsList", Json::array({line("1", 1001, "Spring Rolls", 1, 5.95),
                                                                 line("2", 1003, "Beef Noodle Soup", 1, 12.95)})}}});
  return order;
}

// The order behind a sample party's order row: lines at the menu's prices,
// sent to the kitchen unless just seated, and the row's tenders.
Json partyOrderRecord(const Json& party, const Json& row) {
  const std::string id = row["orderID"];
  struct Line {
    std::int64_t item;
    const char* name;
    std::int64_t quantity;
    double price;
  };
  std::vector<Line> lines;
  // How much the order has paid: 0 for nothing, a positive sum as it stands, and -1 for the full
  // total, which is not known until parties has the order priced.
  double tendered = 0;
  const char* tender = "cash";
  if (id == "o-101") lines = {{1003, "Beef Noodle Soup", 2, 12.95}, {1005, "Jasmine Tea", 2, 2.5}};
  if (id == "o-102") {
    lines = {{1007, "Crispy Duck", 2, 15.0}, {1012, "Hot Pot for Two", 1, 24.0}, {1006, "Soda", 3, 3.75}};
    tendered = 40.0;  // partly paid
  }
  if (id == "o-103") {
    lines = {{1001, "Spring Rolls", 1, 5.95}, {1002, "Dumplings", 2, 7.5}};
    tendered = -1;  // paid in full
    tender = "credit";
  }
  if (id == "o-104") lines = {{1008, "Fried Rice", 1, 9.0}, {1011, "Mango Pudding", 1, 4.5}};
  const bool seated = row.value("orderStatus", "") == "seated";
  Json details = Json::array();
  for (std::size_t i = 0; i < lines.size(); ++i)
    details.push_back({{"id", id + "-l" + std::to_string(i + 1)}, {"menuItemID", lines[i].item},
                       {"menuItemName", lines[i].name}, {"quantity", lines[i].quantity}, {"price", lines[i].price},
                       {"sendStatus", seated ? "new" : "sent"}, {"orderType", "dine_in"}});
  Json order = Json::object();
  order["id"] = id;
  order["orderNumber"] = id.substr(2);
  order["numOfGuest"] = row.value("partySize", 1);
  order["orderType"] = party.value("tableType", "") == "bar" ? "bar" : "dine_in";
  order["orderStatus"] = "open";
  order["serverName"] = row.value("staffName", "");
  order["terminal"] = "till-7";
  // An order names one table, so a party at T4 and T5 has its orders at T4; null when the party
  // has no table.
  order["tableName"] = party["tables"].empty() ? Json() : party["tables"][0];
  order["partyID"] = party["id"];
  order["origin"] = row.value("origin", "pos") == "qr" ? "QR Order" : "POS";
  order["created"] = row["seatTime"];
  order["createdTimeForDisplay"] = row["seatTime"];
  order["note"] = "";
  order["tipsAmount"] = 0.0;
  order["paidAmount"] = 0.0;
  order["paymentList"] = Json::array();
  order["isCheckRequested"] = row.value("isCheckRequested", false);
  order["seatList"] = Json::array({{{"seat", 1}, {"name", nullptr}, {"detailsList", details}}});
  // Both fields are only a message to parties, which reads and erases them before the order is
  // stored.
  order["tendered"] = tendered;
  order["tender"] = tender;
  return order;
}

// The order ids point at samples made above: o-101 in sampleParties, oo-1 and oo-4 in
// sampleOnlineOrders. The descriptions repeat the order numbers DD-311 and Q-5, so a change there
// is needed here too.
Json sampleNotifications() {
  return Json::parse(R"([
    {"id": "n-1", "title": "Table T1", "description": "Guests call for service", "time": "2026-12-15T18:30:00.000Z",
     "isRead": false, "notificationType": "CUSTOM", "orderID": "o-101", "posIDs": []},
    {"id": "n-2", "title": "New online order", "description": "DD-311", "time": "2026-12-15T18:31:00.000Z",
     "isRead": false, "notificationType": "ONLINE_ORDER", "orderID": "oo-1", "posIDs": []},
    {"id": "n-3", "title": "New QR order", "description": "Q-5", "time": "2026-12-15T17:10:00.000Z",
     "isRead": true, "notificationType": "QR_ORDER", "orderID": "oo-4", "posIDs": []}
  ])");
}

// Null means the table was not set yet and brings in the samples. A list that has become empty
// stays empty, so clearing the last party does not bring the samples back, and a value of another
// type is replaced by an empty list.
Json& seededList(LocalStore& store, const char* name, Json (*seed)()) {
  Json& t = store.table(name);
  if (t.is_null()) t = seed();
  if (!t.is_array()) t = Json::array();
  return t;
}

}  // namespace

// Touches the whole "data" set, not just the plan: the first use loads the sample data, a
// non-object is replaced by an empty one, and a missing or malformed floorSections becomes an
// empty list written back into it.
Json& floorSections(LocalStore& store) {
  Json& data = store.table("data");
  if (data.is_null()) data = sampleStoreData();
  if (!data.is_object()) data = Json::object();
  Json& sections = data["floorSections"];
  if (!sections.is_array()) sections = Json::array();
  return sections;
}

Json& parties(LocalStore& store) {
  // Must be read before seededList, which fills the table; afterwards a first use could not be
  // told from a later one. Later calls return early, so amounts changed since then are not reset.
  const bool seeding = store.table("parties").is_null();
  Json& rows = seededList(store, "parties", sampleParties);
  if (!seeding) return rows;
  // Each sample party's orders are held by the order store; the rows show
  // what is due on them.
  Json& records = orders::tableOf(store, "orders");
  for (Json& party : rows) {
    // Added up in whole cents, so the party's sum does not gather the rounding errors of doubles.
    std::int64_t due = 0;
    for (Json& row : party["orders"]) {
      const std::string id = row.value("orderID", "");
      if (id.empty()) continue;
      // An order already stored under this id is kept as it is, and the row takes that order's
      // balance.
      if (!records.contains(id)) {
        Json order = partyOrderRecord(party, row);
        const double tendered = order["tendered"];
        const std::string tender = order["tender"];
        order.erase("tendered");
        order.erase("tender");
        orders::recompute(order, store);
        // Needs the total from the first pricing. o-103 carries -1 and pays its whole total; o-102
        // pays 40.00; the other two carry 0 and get no payment entry.
        const double amount = tendered < 0 ? order["totalAmount"].get<double>() : tendered;
        if (amount > 0) {
          order["paymentList"].push_back({{"paymentType", tender}, {"paidAmount", amount},
                                          {"paymentTime", row["seatTime"]}});
          order["paidAmount"] = amount;
          if (tendered < 0) order["orderStatus"] = "paid";
          // Priced again with the payment in the list, before the balance is read for the row.
          orders::recompute(order, store);
        }
        records[id] = std::move(order);
      }
      row["amountDue"] = records[id].value("balanceAmount", 0.0);
      due += MathUtils::toCents(row["amountDue"].get<double>());
    }
    party["amountDue"] = MathUtils::fromCents(due);
  }
  return rows;
}
Json& onlineOrders(LocalStore& store) {
  // Read before the table is filled, as in parties.
  const bool seeding = store.table("onlineOrders").is_null();
  Json& rows = seededList(store, "onlineOrders", sampleOnlineOrders);
  if (!seeding) return rows;
  // Each sample row gets its full order, and the row its total.
  Json& records = orders::tableOf(store, "orders");
  for (Json& row : rows) {
    const std::string id = row.value("id", "");
    // A stored order with the row's id is left alone, and the row then keeps the total it has.
    if (id.empty() || records.contains(id)) continue;
    Json order = onlineOrderRecord(row);
    orders::recompute(order, store);
    row["totalAmount"] = order.value("totalAmount", 0.0);
    records[id] = std::move(order);
  }
  return rows;
}
Json& notifications(LocalStore& store) { return seededList(store, "notifications", sampleNotifications); }

std::string seatPartyFor(LocalStore& store, const Json& order) {
  const Json table = order.value("tableName", Json());
  const std::string type = order.value("orderType", "");
  // Seating needs a table name and a type of bar, stay or dine_in: a to-go order answers empty
  // text even when it names a table, and so does a bar order without one.
  const bool bar = type == "bar";
  if (!table.is_string() || table.get<std::string>().empty() || (!bar && type != "stay" && type != "dine_in"))
    return "";
  const std::string id = "party-" + order.value("id", std::string());
  const Json seated = order.value("created", Json());
  const Json guests = order.value("numOfGuest", Json(1));
  const Json server = order.value("serverName", Json());
  const Json due = order.value("balanceAmount", Json(0.0));
  Json entry = {{"seatTime", seated},   {"orderNum", order.value("orderNumber", Json())},
                {"staffName", server},  {"partySize", guests},
                {"amountDue", due},     {"orderStatus", "seated"},
                {"isCheckRequested", false}, {"origin", "pos"},
                {"orderID", order.value("id", Json())}, {"partyID", id}};
  // parties seeds the samples first, so the new party goes after them. Growing the list can move
  // its elements, so pointers taken from it earlier must not be used afterwards.
  parties(store).push_back({{"id", id},           {"name", nullptr},      {"seatTime", seated},
                            {"partySize", guests}, {"amountDue", due},     {"hasQROrder", false},
                            {"tables", Json::array({table})}, {"tableType", bar ? "bar" : "dinein"},
                            {"createdBy", server}, {"orders", Json::array({std::move(entry)})}});
  return id;
}

std::optional<std::string> currentOrderId(const RouteContext& c) {
  const Json* current = c.store.find("currentOrders");
  const std::string terminal = c.request.header("pos_id").value_or("");
  // None covers three cases: no table of current orders, no entry for this terminal, and an entry
  // that is not text.
  if (!current || !current->is_object()) return std::nullopt;
  const auto it = current->find(terminal);
  if (it == current->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<Json> jsonObjectBody(const RouteContext& c) {
  // With exceptions off, a body that is no JSON comes back as a discarded value, which is tested
  // below along with valid JSON of another type, such as a list.
  Json body = Json::parse(c.request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

// An empty list passes, while a missing field, read as null by the callers, does not.
bool isTextList(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& e : value)
    if (!e.is_string()) return false;
  return true;
}

}  // namespace kelth::standin
