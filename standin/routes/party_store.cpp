#include "standin/routes/party_store.h"

#include "standin/sample_store_data.h"

namespace kelth::standin {

namespace {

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

Json onlineRow(const char* id, const char* platform, const char* number, const char* type, const char* status,
               const char* customer, double total, const char* due) {
  return Json{{"id", id},
              {"platform", platform},
              {"orderNumber", number},
              {"orderType", type},
              {"orderStatus", status},
              {"originStatus", status},
              {"serverName", ""},
              {"customerName", customer},
              {"customerPhone", "555-0100"},
              {"restaurantDelivery", false},
              {"itemCount", 2},
              {"totalAmount", total},
              {"created", "2026-12-15T17:30:00.000Z"},
              {"timeDue", due ? Json(due) : Json(nullptr)}};
}

Json sampleOnlineOrders() {
  Json rows = Json::array();
  rows.push_back(onlineRow("oo-1", "DOORDASH", "DD-311", "delivery", "new", "Sam Lee", 31.2, nullptr));
  rows.push_back(onlineRow("oo-2", "KELTH", "K-12", "pickup", "new", "Ava Park", 18.0, nullptr));
  rows.push_back(onlineRow("oo-3", "UBEREATS", "UE-77", "delivery", "inprogress", "Noah Kim", 24.5, nullptr));
  rows.push_back(onlineRow("oo-4", "QR", "Q-5", "dinein", "ready", "Table T2", 15.75, nullptr));
  rows.push_back(onlineRow("oo-5", "KELTH", "K-13", "pickup", "scheduled", "Mila Diaz", 40.0,
                           "2026-12-16T19:00:00.000Z"));
  rows.push_back(onlineRow("oo-6", "CATERING", "C-2", "delivery", "catering", "Office Co", 420.0,
                           "2026-12-18T12:00:00.000Z"));
  rows.push_back(onlineRow("oo-7", "GRUBHUB", "GH-9", "pickup", "completed", "Eli Moss", 22.1, nullptr));
  rows.push_back(onlineRow("oo-8", "DOORDASH", "DD-305", "delivery", "rejected", "Ivy Chen", 12.9, nullptr));
  return rows;
}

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

Json& seededList(LocalStore& store, const char* name, Json (*seed)()) {
  Json& t = store.table(name);
  if (t.is_null()) t = seed();
  if (!t.is_array()) t = Json::array();
  return t;
}

}  // namespace

Json& floorSections(LocalStore& store) {
  Json& data = store.table("data");
  if (data.is_null()) data = sampleStoreData();
  if (!data.is_object()) data = Json::object();
  Json& sections = data["floorSections"];
  if (!sections.is_array()) sections = Json::array();
  return sections;
}

Json& parties(LocalStore& store) { return seededList(store, "parties", sampleParties); }
Json& onlineOrders(LocalStore& store) { return seededList(store, "onlineOrders", sampleOnlineOrders); }
Json& notifications(LocalStore& store) { return seededList(store, "notifications", sampleNotifications); }

std::optional<std::string> currentOrderId(const RouteContext& c) {
  const Json* current = c.store.find("currentOrders");
  const std::string terminal = c.request.header("pos_id").value_or("");
  if (!current || !current->is_object()) return std::nullopt;
  const auto it = current->find(terminal);
  if (it == current->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<Json> jsonObjectBody(const RouteContext& c) {
  Json body = Json::parse(c.request.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) return std::nullopt;
  return body;
}

bool isTextList(const Json& value) {
  if (!value.is_array()) return false;
  for (const Json& e : value)
    if (!e.is_string()) return false;
  return true;
}

}  // namespace kelth::standin
