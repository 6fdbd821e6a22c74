// Tenders on the terminal's locked order and the stored card transactions;
// tables in payment_store.h.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/routes/order_store.h"
#include "standin/routes/payment_store.h"

using kelth::DateTime;
using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;
namespace pay = kelth::standin::payment;

namespace {

StandinReply noOrder() { return pay::badRequest("No order is locked on this terminal"); }

// A tender taken from a JSON body: `amountKey` holds its amount.
StandinReply bodyTender(const RouteContext& c, const char* type, const char* amountKey, const char* noteKey) {
  Json* order = pay::currentOrder(c);
  if (!order) return noOrder();
  const auto body = pay::objectBody(c);
  if (!body || !body->value(amountKey, Json()).is_number()) return pay::badRequest(std::string(amountKey) + " is required");
  Json extra = Json::object();
  if (noteKey && body->contains(noteKey)) extra["note"] = (*body)[noteKey];
  // A house-account tender names its customer, as the server keeps it.
  if (std::string(type) == "house account" && body->contains("customerId")) extra["customerID"] = (*body)["customerId"];
  pay::addTender(*order, type, (*body)[amountKey].get<double>(), extra);
  return StandinReply::json(*order);
}

StandinReply queryTender(const RouteContext& c, const char* type) {
  Json* order = pay::currentOrder(c);
  if (!order) return noOrder();
  const auto amount = pay::queryNumber(c, "paid_amount");
  if (!amount) return pay::badRequest("paid_amount is required");
  pay::addTender(*order, type, *amount);
  return StandinReply::json(*order);
}

bool inRange(const Json& t, const DateTime& from, const DateTime& to) {
  // A record may carry no time (null): it belongs to no day.
  const auto it = t.find("transactionTime");
  if (it == t.end() || !it->is_string()) return false;
  const auto time = DateTime::parseIso(it->get<std::string>());
  return time && !(*time < from) && *time < to;
}

StandinReply transactionsOf(const RouteContext& c, const Json& orderId) {
  Json list = Json::array();
  for (const auto& t : pay::transactions(c.store))
    if (!orderId.is_null() && t.value("orderID", Json()) == orderId) list.push_back(t);
  return StandinReply::json(list);
}

StandinReply voidTransaction(const RouteContext& c) {
  const auto body = pay::objectBody(c);
  if (!body || !body->value("transactionID", Json()).is_string()) return pay::badRequest("transactionID is required");
  Json* t = pay::transactionByReference(c.store, (*body)["transactionID"]);
  if (!t) return StandinReply::text("Transaction not found", 404);
  if (t->value("status", "") == "Void") return pay::badRequest("Transaction is already void");
  if (t->value("isBatchClosed", false)) return pay::badRequest("Transaction is in a closed batch");
  (*t)["status"] = "Void";
  (*t)["lastModified"] = DateTime::nowLocal().toIso();
  return StandinReply::json(*t);
}

// The orders of one split group back into one: the group's first order
// takes the others' shares back, each line once, and the others go.
StandinReply combineGroup(const RouteContext& c) {
  namespace ord = kelth::standin::orders;
  const auto body = ord::jsonBody(c);
  if (!body || !body->is_array() || body->empty()) return pay::badRequest("Body is not a list of order ids");
  Json group;
  std::vector<std::string> ids;
  for (const auto& id : *body) {
    Json* order = id.is_string() ? ord::findOrder(c.store, id.get<std::string>()) : nullptr;
    if (!order) return ord::orderNotFound();
    const Json orderGroup = order->value("orderGroupID", Json());
    if (orderGroup.is_null() || (!group.is_null() && orderGroup != group))
      return pay::badRequest("The orders are not of one split group");
    group = orderGroup;
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id.get<std::string>());
  }
  Json& combined = *ord::findOrder(c.store, ids.front());
  ord::combineInto(c.store, combined, std::vector<std::string>(ids.begin() + 1, ids.end()));
  const Json answer = combined;
  for (std::size_t i = 1; i < ids.size(); ++i) ord::tableOf(c.store, "orders").erase(ids[i]);
  ord::makeCurrent(c, ids.front());
  return StandinReply::json(answer);
}

}  // namespace

namespace kelth::standin::payment {

void seedCardTransactions(LocalStore& store, const DateTime& now) {
  struct Row {
    const char* reference;
    const char* invoice;
    const char* server;
    const char* cardType;
    const char* last4;
    double sale;
    double tip;
    const char* status;
    const char* terminal;  // "pax", "dejavoo"
    const char* address;
    int minutesAgo;
    bool batchClosed = false;
    bool returned = false;
    const char* kind = "credit";
  };
  const Row rows[] = {
      {"S1000000000001", "1001", "Mia", "Visa", "4242", 42.50, 6.00, "Approved", "pax", "127.0.0.1", 300},
      {"S1000000000002", "1002", "Leo", "MasterCard", "5454", 18.75, 0.00, "Approved", "pax", "127.0.0.1", 240},
      {"S1000000000003", "1003", "Mia", "Visa", "1111", 64.20, 9.50, "Pending Adjust", "pax", "127.0.0.2", 200},
      {"S1000000000004", "1004", "Leo", "Amex", "0005", 23.00, 0.00, "Void", "dejavoo", "127.0.0.3", 180},
      {"S1000000000005", "1005", "Mia", "Discover", "6011", 15.00, 0.00, "Refund", "dejavoo", "127.0.0.3", 150},
      {"S1000000000006", "1006", "Mia", "Visa", "4000", 31.40, 4.00, "Approved", "pax", "127.0.0.1", 120, false, true},
      {"S1000000000007", "1007", "Leo", "EBT", "7777", 27.35, 0.00, "Approved", "pax", "127.0.0.2", 90, false, false,
       "ebt"},
      {"S1000000000008", "Card Order", "Mia", "MasterCard", "5100", 50.00, 0.00, "Approved", "pax", "127.0.0.1", 60},
      {"S1000000000009", "10", "Mia", "Visa", "4242", 12.00, 2.00, "Approved", "dejavoo", "127.0.0.3", 30},
      {"S0900000000001", "998", "Mia", "Visa", "4242", 55.00, 8.00, "Approved", "pax", "127.0.0.1", 26 * 60, true},
      {"S0900000000002", "999", "Leo", "Amex", "0005", 20.00, 3.00, "Approved", "dejavoo", "127.0.0.3", 25 * 60, true},
  };
  Json& list = transactions(store);
  for (const Row& r : rows) {
    const bool refund = std::string(r.status) == "Refund";
    Json t = Json::object();
    t["POSReferenceNumber"] = r.reference;
    t["invoiceNumber"] = r.invoice;
    t["serverName"] = r.server;
    t["cashierName"] = r.server;
    t["cardType"] = r.cardType;
    t["cardNum"] = r.last4;
    t["authCode"] = "A" + std::string(r.reference).substr(9);
    t["saleAmount"] = r.sale;
    t["tipAmount"] = r.tip;
    t["totalAmount"] = r.sale + r.tip;
    t["status"] = r.status;
    t["transactionType"] = refund ? "return" : r.kind;
    t["creditTerminalType"] = r.terminal;
    t["terminalIP"] = r.address;
    t["RefNum"] = std::string(r.reference).substr(10);
    t["isBatchClosed"] = r.batchClosed;
    t["isReturned"] = r.returned;
    t["transactionTime"] = now.addSeconds(-std::int64_t(r.minutesAgo) * 60).toIso();
    list.push_back(std::move(t));
  }
}

void seedOrderCardSales(LocalStore& store, const DateTime& now) {
  const DateTime today = now.toLocal().date();
  int made = 0;
  for (auto& [id, order] : orders::tableOf(store, "orders").items()) {
    std::vector<Json*> cards;
    for (auto& p : order["paymentList"])
      if (p.value("paymentType", "") == "credit" && !p.value("posReferenceNumber", Json()).is_string()) cards.push_back(&p);
    for (Json* p : cards) {
      char reference[20];
      std::snprintf(reference, sizeof reference, "S2%012d", ++made);
      const std::int64_t total = orders::Cents(std::llround(p->value("paidAmount", 0.0) * 100));
      // The order's tip rides on its card when one card paid it.
      const std::int64_t tip = cards.size() == 1 ? std::llround(order.value("tipsAmount", 0.0) * 100) : 0;
      const Json time = p->value("paymentTime", order.value("created", Json()));
      const auto at = time.is_string() ? orders::timeOf(time.get<std::string>()) : std::nullopt;
      Json t = Json::object();
      t["POSReferenceNumber"] = reference;
      t["orderID"] = id;
      t["invoiceNumber"] = order.value("orderNumber", Json(""));
      t["serverName"] = order.value("serverName", Json(""));
      t["cashierName"] = order.value("serverName", Json(""));
      t["cardType"] = "Visa";
      t["cardNum"] = "4242";
      t["authCode"] = "A" + std::string(reference).substr(9);
      t["saleAmount"] = double(total - std::min(tip, total)) / 100;
      t["tipAmount"] = double(std::min(tip, total)) / 100;
      t["totalAmount"] = double(total) / 100;
      t["status"] = "Approved";
      t["transactionType"] = "credit";
      t["creditTerminalType"] = "pax";
      t["terminalIP"] = "127.0.0.1";
      t["RefNum"] = std::string(reference).substr(10);
      // Earlier days' batches were closed.
      t["isBatchClosed"] = at && *at < today;
      t["isReturned"] = false;
      t["transactionTime"] = time;
      (*p)["posReferenceNumber"] = reference;
      (*p)["cardNumber"] = "************4242";
      (*p)["paymentTypeNote"] = "VISA";
      transactions(store).push_back(std::move(t));
    }
  }
}

}  // namespace kelth::standin::payment

KELTH_STANDIN_ROUTES(payment) {
  routes.add("POST", "/api/Order/combine", combineGroup);
  routes.add("POST", "/v2/payment/cash", [](const RouteContext& c) { return queryTender(c, "cash"); });
  routes.add("POST", "/v2/payment/citcon", [](const RouteContext& c) { return queryTender(c, "citcon"); });

  routes.add("POST", "/v2/payment/credit-card", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto body = pay::objectBody(c);
    // An offline payment has no terminal reference.
    if (!body || !(body->value("POSReferenceNumber", Json()).is_string() || (*body)["POSReferenceNumber"].is_null()))
      return pay::badRequest("POSReferenceNumber is required");
    // A post whose reply was lost comes again with its reference: recorded once.
    if (pay::recordedBefore(c.store, *body, order->value("id", Json()))) return StandinReply::json(*order);
    Json t = pay::transactionFrom(*body, "Approved", order->value("id", Json()));
    // The server files the sale under the order's number and its server.
    t["invoiceNumber"] = order->value("orderNumber", Json(""));
    t["serverName"] = order->value("serverName", Json(""));
    t["cashierName"] = order->value("serverName", Json(""));
    Json extra = Json::object();
    extra["posReferenceNumber"] = t["POSReferenceNumber"];
    extra["cardNumber"] = t["cardNum"];
    extra["paymentTypeNote"] = t["cardType"];
    extra["tipsAmount"] = t["tipAmount"];
    pay::addTender(*order, "credit", t["totalAmount"].get<double>(), extra);
    pay::transactions(c.store).push_back(std::move(t));
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/gift-card", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto body = pay::objectBody(c);
    if (!body || !body->value("giftCardNumber", Json()).is_string() || !body->value("paidAmount", Json()).is_number())
      return pay::badRequest("giftCardNumber and paidAmount are required");
    const std::string card = (*body)["giftCardNumber"];
    const double amount = (*body)["paidAmount"];
    if (body->value("addPaidAmountIfGiftCardIsDuplicate", false)) {
      for (auto& p : (*order)["paymentList"]) {
        if (p.value("giftCardNumber", "") == card) {
          p["paidAmount"] = p.value("paidAmount", 0.0) + amount;
          pay::settle(*order);
          return StandinReply::json(*order);
        }
      }
    }
    pay::addTender(*order, "gift card", amount, {{"giftCardNumber", card}});
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/house-account",
             [](const RouteContext& c) { return bodyTender(c, "house account", "paidAmount", "customerId"); });
  routes.add("POST", "/v2/payment/membership",
             [](const RouteContext& c) { return bodyTender(c, "membership", "paidAmount", "customerId"); });
  routes.add("POST", "/v2/payment/house-comp",
             [](const RouteContext& c) { return bodyTender(c, "house comp", "paidAmount", "reason"); });
  routes.add("POST", "/v2/payment/third-party-account",
             [](const RouteContext& c) { return bodyTender(c, "third party", "paidAmount", "accountName"); });

  routes.add("POST", "/v2/payment/coupon", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto body = pay::objectBody(c);
    if (!body || !body->value("couponType", Json()).is_string() || !body->value("value", Json()).is_number())
      return pay::badRequest("couponType and value are required");
    const double value = (*body)["value"];
    const bool percent = (*body)["couponType"] == "Percent";
    const double amount = percent ? order->value("totalAmount", 0.0) * value : value;
    pay::addTender(*order, "coupon", amount, {{"couponType", (*body)["couponType"]}, {"rate", percent ? value : 0.0}});
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/voucher", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto code = c.request.queryValue("voucher");
    if (!code || code->empty()) return pay::badRequest("voucher is required");
    pay::addTender(*order, "voucher", 0.0, {{"note", *code}});
    return StandinReply::json(*order);
  });

  routes.add("DELETE", "/v2/payment/voucher", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto code = c.request.queryValue("voucher").value_or("");
    Json kept = Json::array();
    for (const auto& p : order->value("paymentList", Json::array()))
      if (!(p.value("paymentType", "") == "voucher" && p.value("note", "") == code)) kept.push_back(p);
    (*order)["paymentList"] = kept;
    pay::settle(*order);
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/certificate", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto body = pay::objectBody(c);
    if (!body || !body->value("certificates", Json()).is_array()) return pay::badRequest("certificates is required");
    for (const auto& id : (*body)["certificates"])
      pay::addTender(*order, "certificate", 0.0, {{"note", id.dump()}});
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/adjust/cash-tips", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto tips = pay::queryNumber(c, "tips");
    if (!tips) return pay::badRequest("tips is required");
    (*order)["tipsAmount"] = *tips;
    return StandinReply::json(*order);
  });

  // Card transactions.
  routes.add("GET", "/api/creditcard/transactions/order", [](const RouteContext& c) {
    const Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    return transactionsOf(c, order->value("id", Json()));
  });
  routes.add("GET", "/api/creditcard/transactions/card-order", [](const RouteContext& c) {
    const Json& current = c.store.table("currentCardOrder");
    if (!current.is_object() || !current.contains(pay::posId(c))) return pay::badRequest("No card order is locked");
    return transactionsOf(c, current[pay::posId(c)]);
  });
  routes.add("GET", "/api/creditcard/transactions/card-order/{id}",
             [](const RouteContext& c) { return transactionsOf(c, Json(c.params.at("id"))); });

  routes.add("GET", "/api/creditcard/transactions/date", [](const RouteContext& c) {
    const auto from = DateTime::parseIso(c.request.queryValue("start").value_or(""));
    const auto to = DateTime::parseIso(c.request.queryValue("end").value_or(""));
    if (!from || !to) return pay::badRequest("start and end are required");
    Json list = Json::array();
    for (const auto& t : pay::transactions(c.store))
      if (inRange(t, *from, *to)) list.push_back(t);
    return StandinReply::json(list);
  });
  routes.add("GET", "/api/creditcard/transactions/unbatched", [](const RouteContext& c) {
    Json list = Json::array();
    for (const auto& t : pay::transactions(c.store))
      if (!t.value("isBatchClosed", false)) list.push_back(t);
    return StandinReply::json(list);
  });

  routes.add("POST", "/api/creditcard/tip/adjust", [](const RouteContext& c) {
    const auto tip = pay::queryNumber(c, "tip");
    if (!tip) return pay::badRequest("tip is required");
    Json* t = pay::transactionByReference(c.store, c.request.queryValue("transaction_id").value_or(""));
    if (!t) return StandinReply::text("Transaction not found", 404);
    if (t->value("isBatchClosed", false)) return pay::badRequest("Transaction is in a closed batch");
    (*t)["tipAmount"] = *tip;
    (*t)["totalAmount"] = t->value("saleAmount", 0.0) + *tip;
    (*t)["status"] = "Pending Adjust";
    return StandinReply::json(*t);
  });
  routes.add("POST", "/api/creditcard/tip/mark-adjusted", [](const RouteContext& c) {
    Json* t = pay::transactionByReference(c.store, c.request.queryValue("transaction_id").value_or(""));
    if (!t) return StandinReply::text("Transaction not found", 404);
    if (t->value("status", "") == "Pending Adjust") (*t)["status"] = "Approved";
    return StandinReply::empty(200);
  });

  routes.add("POST", "/api/creditcard/batch", [](const RouteContext& c) {
    Json addresses;
    try {
      addresses = c.request.json();
    } catch (const Json::exception&) {
    }
    if (!addresses.is_array() || !c.request.queryValue("staff")) return pay::badRequest("staff and a list are required");
    for (auto& t : pay::transactions(c.store))
      for (const auto& a : addresses)
        if (t.value("terminalIP", Json()) == a) t["isBatchClosed"] = true;
    return StandinReply::empty(200);
  });

  routes.add("POST", "/v2/creditcard/void", voidTransaction);

  routes.add("POST", "/api/creditcard/refund", [](const RouteContext& c) {
    const auto staff = c.request.queryValue("staff");
    const auto body = pay::objectBody(c);
    if (!staff || !body || !body->value("POSReferenceNumber", Json()).is_string())
      return pay::badRequest("staff and POSReferenceNumber are required");
    const Json* order = pay::currentOrder(c);
    Json t = pay::transactionFrom(*body, "Refund", order ? order->value("id", Json()) : Json());
    pay::transactions(c.store).push_back(t);
    return StandinReply::json(t);
  });
}
