/*
 * Finds and changes the payment records that several routes share as JSON tables in one store. The
 * lookups return pointers or references into those tables, so an edit made through them changes
 * the stored record itself. A tender goes in through addTender, which appends it and then has
 * settle work out the amounts again from the whole payment list. recordedBefore has to be asked
 * before a card answer's new transaction is appended, or it would match that very entry.
 */
#include "standin/routes/payment_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/date_time.h"

namespace kelth::standin::payment {

std::string posId(const RouteContext& c) { return c.request.header("pos_id").value_or(""); }

// Goes from terminal to order id to order: with "currentOrders" {"2": "A7"}, terminal 2 gets
// orders["A7"]. A lock on an order that is no longer stored gives null, so callers must check.
Json* currentOrder(const RouteContext& c) {
  const Json& current = c.store.table("currentOrders");
  Json& orders = c.store.table("orders");
  if (!current.is_object() || !orders.is_object()) return nullptr;
  const auto id = current.find(posId(c));
  if (id == current.end() || !id->is_string()) return nullptr;
  const auto order = orders.find(id->get<std::string>());
  return order == orders.end() || !order->is_object() ? nullptr : &*order;
}

// A table that is not yet a list is replaced by an empty one. Appending can move the entries, so a
// pointer from transactionByReference must not be used after a push.
Json& transactions(LocalStore& store) {
  Json& list = store.table("ccTransactions");
  if (!list.is_array()) list = Json::array();
  return list;
}

Json* transactionByReference(LocalStore& store, const std::string& reference) {
  for (auto& t : transactions(store))
    if (t.value("POSReferenceNumber", "") == reference) return &t;
  return nullptr;
}

// Both values are compared as JSON, type included: order id "5" does not match the number 5.
bool recordedBefore(LocalStore& store, const Json& body, const Json& orderId) {
  const auto it = body.find("POSReferenceNumber");
  if (it == body.end() || !it->is_string() || it->get<std::string>().empty()) return false;
  for (const auto& t : transactions(store))
    if (t.value("POSReferenceNumber", Json()) == *it && t.value("orderID", Json()) == orderId) return true;
  return false;
}

std::optional<double> queryNumber(const RouteContext& c, const char* key) {
  const auto text = c.request.queryValue(key);
  if (!text || text->empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The whole text must be used up: "12.5" is accepted, "12.5x" and " 12" are not.
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

std::optional<Json> objectBody(const RouteContext& c) {
  try {
    Json body = c.request.json();
    if (body.is_object()) return body;
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

void settle(Json& order) {
  // In whole cents, so the amounts read back as money.
  std::int64_t paid = 0;
  for (const auto& p : order.value("paymentList", Json::array())) paid += std::llround(p.value("paidAmount", 0.0) * 100);
  // Rounding matters because 19.99 * 100 falls just below 1999 and a plain cast would lose a cent.
  // Total 20.00 with tenders of 15.00 and 10.00 gives balance 0 and change 5.00.
  const std::int64_t total = std::llround(order.value("totalAmount", 0.0) * 100);
  order["paidAmount"] = double(paid) / 100;
  order["balanceAmount"] = double(std::max<std::int64_t>(total - paid, 0)) / 100;
  order["changeAmount"] = double(std::max<std::int64_t>(paid - total, 0)) / 100;
  // Fully tendered (to the cent): the server closes the check as paid.
  if (total > 0 && paid >= total) order["orderStatus"] = "paid";
}

void addTender(Json& order, const std::string& paymentType, double amount, Json extra) {
  Json tender = Json::object();
  tender["paymentTime"] = DateTime::nowLocal().toIso();
  tender["paymentType"] = paymentType;
  tender["paidAmount"] = amount;
  // Copied after the standard fields, so a key of the same name in extra replaces them, and settle
  // then counts that value.
  for (auto it = extra.begin(); it != extra.end(); ++it) tender[it.key()] = it.value();
  if (!order["paymentList"].is_array()) order["paymentList"] = Json::array();
  order["paymentList"].push_back(std::move(tender));
  settle(order);
}

// Text and number fields that are missing or of the wrong type become "" or 0.0, so readers of the
// table find each key with a steady type.
Json transactionFrom(const Json& body, const std::string& status, const Json& orderId) {
  const auto text = [&](const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_string() ? *it : Json("");
  };
  const auto number = [&](const char* key) {
    auto it = body.find(key);
    return it != body.end() && it->is_number() ? *it : Json(0.0);
  };
  Json t = Json::object();
  t["POSReferenceNumber"] = text("POSReferenceNumber");
  t["orderID"] = orderId;
  t["invoiceNumber"] = "";
  t["saleAmount"] = number("saleAmount");
  t["tipAmount"] = number("tipAmount");
  t["totalAmount"] = number("totalAmount");
  t["authCode"] = text("authCode");
  t["nameOnCard"] = text("nameOnCard");
  t["cardNum"] = text("cardNum");
  t["cardType"] = text("cardType");
  t["status"] = status;
  t["isBatchClosed"] = false;
  t["transactionTime"] = DateTime::nowLocal().toIso();
  // These are copied with whatever type the terminal sent, and are null when absent.
  t["terminalIP"] = body.value("terminalIP", Json());
  t["creditTerminalType"] = body.value("creditTerminalType", Json());
  t["ecrRefNum"] = body.value("ecrRefNum", Json());
  // The terminal's number arrives as "RefNum" or "refNum" depending on the route.
  t["RefNum"] = body.contains("RefNum") ? body["RefNum"] : body.value("refNum", Json());
  return t;
}

StandinReply badRequest(const std::string& text) { return StandinReply::text(text, 400); }

}  // namespace kelth::standin::payment
