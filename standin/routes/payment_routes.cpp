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
  // The order comes first, so a terminal without one gets that answer whatever its body holds. The
  // amount must be a JSON number: a text such as "12.50" is refused, and nothing is written before
  // both checks pass.
  Json* order = pay::currentOrder(c);
  if (!order) return noOrder();
  const auto body = pay::objectBody(c);
  if (!body || !body->value(amountKey, Json()).is_number()) return pay::badRequest(std::string(amountKey) + " is required");
  Json extra = Json::object();
  // The note takes the field's value as it is, number or text; a body without the field gives a
  // tender without a note. A house account keeps its customerId twice, as the note and as
  // customerID.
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

// The range includes from and leaves out to, so a record at midnight counts for one of two
// adjoining days, not both. A time that cannot be parsed is outside.
bool inRange(const Json& t, const DateTime& from, const DateTime& to) {
  // A record may carry no time (null): it belongs to no day.
  const auto it = t.find("transactionTime");
  if (it == t.end() || !it->is_string()) return false;
  const auto time = DateTime::parseIso(it->get<std::string>());
  return time && !(*time < from) && *time < to;
}

StandinReply transactionsOf(const RouteContext& c, const Json& orderId) {
  Json list = Json::array();
  // The null test matters: an order without an id would otherwise match the transactions that have
  // no orderID, since two nulls compare equal.
  for (const auto& t : pay::transactions(c.store))
    if (!orderId.is_null() && t.value("orderID", Json()) == orderId) list.push_back(t);
  return StandinReply::json(list);
}

// The order's card tender of an adjusted sale takes the new tip, and the
// order with it, so the order reads what the card was charged.
void adjustTenderTip(kelth::standin::LocalStore& store, const Json& sale) {
  namespace ord = kelth::standin::orders;
  const Json id = sale.value("orderID", Json());
  Json* order = id.is_string() ? ord::findOrder(store, id.get<std::string>()) : nullptr;
  // A missing order, one without a payment list and a void order are left as they are; the card
  // transaction keeps its new tip regardless.
  if (!order || !(*order)["paymentList"].is_array() || order->value("orderStatus", "") == "void") return;
  for (auto& p : (*order)["paymentList"]) {
    if (p.value("posReferenceNumber", Json()) != sale.value("POSReferenceNumber", Json())) continue;
    const auto cents = [](const Json& amount) { return std::llround(amount.is_number() ? amount.get<double>() * 100 : 0); };
    // A tender of 59.50 whose sale now totals 62.00 gives a change of 250 cents, and the order's
    // tip and total each rise by 2.50. Adding the difference rather than setting the tip keeps
    // what other tenders put into the order's tip.
    const std::int64_t change = cents(sale["totalAmount"]) - cents(p.value("paidAmount", Json()));
    p["paidAmount"] = sale["totalAmount"];
    p["tipsAmount"] = sale["tipAmount"];
    (*order)["tipsAmount"] = double(cents(order->value("tipsAmount", Json())) + change) / 100;
    (*order)["totalAmount"] = double(cents(order->value("totalAmount", Json())) + change) / 100;
    // Runs last, once the tender and the total have their new amounts. The return after it means
    // the first tender with the reference is the one changed.
    pay::settle(*order);
    return;
  }
}

StandinReply voidTransaction(const RouteContext& c) {
  const auto body = pay::objectBody(c);
  if (!body || !body->value("transactionID", Json()).is_string()) return pay::badRequest("transactionID is required");
  Json* t = pay::transactionByReference(c.store, (*body)["transactionID"]);
  if (!t) return StandinReply::text("Transaction not found", 404);
  // Two states refuse a void: already void, and already in a closed batch. A missing status or
  // flag counts as neither.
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
  // This pass checks and collects, so a bad id or a foreign order stops the request before an
  // order has changed.
  for (const auto& id : *body) {
    Json* order = id.is_string() ? ord::findOrder(c.store, id.get<std::string>()) : nullptr;
    if (!order) return ord::orderNotFound();
    // The first order sets the group and the rest must match it. An order without a group is
    // refused, even alone.
    const Json orderGroup = order->value("orderGroupID", Json());
    if (orderGroup.is_null() || (!group.is_null() && orderGroup != group))
      return pay::badRequest("The orders are not of one split group");
    group = orderGroup;
    // A repeated id is taken once: a, b, a becomes a, b. Otherwise the first order would also be
    // in the list of those merged and erased.
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id.get<std::string>());
  }
  Json& combined = *ord::findOrder(c.store, ids.front());
  ord::combineInto(c.store, combined, std::vector<std::string>(ids.begin() + 1, ids.end()));
  // Copied before the erasing, since combined refers into the table that loses entries next.
  const Json answer = combined;
  // Starts at 1, because the first id is the order that stays.
  for (std::size_t i = 1; i < ids.size(); ++i) ord::tableOf(c.store, "orders").erase(ids[i]);
  ord::makeCurrent(c, ids.front());
  return StandinReply::json(answer);
}

}  // namespace

namespace kelth::standin::payment {

namespace {

// The card sale the server filed for a card tender of an order: the
// tender's amount, `tip` (in cents) of it the tip.
Json cardSaleOf(const std::string& orderId, const Json& order, const Json& tender, const std::string& reference,
                std::int64_t tip) {
  // Working in cents makes sale and tip add up to the total. The tip is capped at the tender, so a
  // tip of 1200 on a tender of 10.00 becomes 1000 and the sale 0.
  const std::int64_t total = std::llround(tender.value("paidAmount", 0.0) * 100);
  tip = std::min(tip, total);
  Json t = Json::object();
  t["POSReferenceNumber"] = reference;
  t["orderID"] = orderId;
  t["invoiceNumber"] = order.value("orderNumber", Json(""));
  t["serverName"] = order.value("serverName", Json(""));
  t["cashierName"] = order.value("serverName", Json(""));
  t["cardType"] = "Visa";
  t["cardNum"] = "4242";
  // The reference needs at least ten characters, or the substr calls here and for RefNum throw.
  // S1000000000001 gives the code A00001 and the RefNum 0001.
  t["authCode"] = "A" + reference.substr(9);
  t["saleAmount"] = double(total - tip) / 100;
  t["tipAmount"] = double(tip) / 100;
  t["totalAmount"] = double(total) / 100;
  t["status"] = "Approved";
  t["transactionType"] = "credit";
  t["creditTerminalType"] = "pax";
  t["terminalIP"] = "127.0.0.1";
  t["RefNum"] = reference.substr(10);
  t["isBatchClosed"] = false;
  t["isReturned"] = false;
  // A tender without its own time takes the order's; with neither, the time is null and inRange
  // leaves the sale out.
  t["transactionTime"] = tender.value("paymentTime", order.value("created", Json()));
  return t;
}

}  // namespace

// The steps for a sample build on one another: price the order, pay its total with a credit
// tender, make the transaction from that tender, then alter both for what happened later. So the
// order, its tender and its transaction agree on reference, amount and tip.
void seedCardTransactions(LocalStore& store, const DateTime& now) {
  // What became of the sale after it was taken.
  enum class After { Nothing, TipAdjusted, Voided, Refunded };
  struct Sale {
    const char* number;
    const char* server;
    const char* cardType;
    const char* last4;
    double price;  // of the order's one line, before the store's tax
    double tip;
    const char* terminal;  // "pax", "dejavoo"
    const char* address;
    int minutesAgo;
    // The last two fields have defaults so that plain rows can leave them out; the ebt row must
    // spell out Nothing to reach kind.
    After after = After::Nothing;
    const char* kind = "credit";
  };
  const Sale sales[] = {
      {"1001", "Mia", "Visa", "4242", 39.25, 6.00, "pax", "127.0.0.1", 300},
      {"1002", "Leo", "MasterCard", "5454", 17.30, 0.00, "pax", "127.0.0.1", 240},
      {"1003", "Mia", "Visa", "1111", 59.30, 9.50, "pax", "127.0.0.2", 200, After::TipAdjusted},
      {"1004", "Leo", "Amex", "0005", 21.25, 0.00, "dejavoo", "127.0.0.3", 180, After::Voided},
      {"1005", "Mia", "Discover", "6011", 13.85, 0.00, "dejavoo", "127.0.0.3", 150, After::Refunded},
      {"1006", "Mia", "Visa", "4000", 29.00, 4.00, "dejavoo", "127.0.0.3", 120},
      {"1007", "Leo", "food", "7777", 25.25, 0.00, "pax", "127.0.0.2", 90, After::Nothing, "ebt"},
      {"1008", "Mia", "MasterCard", "5100", 46.20, 0.00, "pax", "127.0.0.1", 60},
      {"998", "Mia", "Visa", "4242", 50.80, 8.00, "pax", "127.0.0.1", 26 * 60},
      {"999", "Leo", "Amex", "0005", 18.50, 3.00, "dejavoo", "127.0.0.3", 25 * 60},
  };
  const DateTime today = now.toLocal().date();
  Json& table = orders::tableOf(store, "orders");
  int made = 0;
  for (const Sale& s : sales) {
    const DateTime at = now.addSeconds(-std::int64_t(s.minutesAgo) * 60);
    const std::string id = std::string("ord-card-") + s.number;
    char reference[20];
    // One counter numbers sales and refunds alike, so the references stay unique: 1005 is number
    // 5, its refund 6, and 1006 gets 7. The buffer has room for the 14 characters and the ending
    // zero.
    std::snprintf(reference, sizeof reference, "S1%012d", ++made);
    Json o = {{"id", id},
              {"orderNumber", s.number},
              {"sequenceNumber", std::stoi(s.number)},
              {"serverName", s.server},
              {"orderType", "to go"},
              {"orderStatus", "open"},
              {"terminal", "till-7"},
              {"created", at.addSeconds(-20 * 60).toIso()},
              {"createdTimeForDisplay", at.addSeconds(-20 * 60).toIso()},
              {"numOfGuest", 1},
              {"tipsAmount", s.tip},
              {"paidAmount", 0.0},
              {"note", ""},
              {"paymentList", Json::array()}};
    Json line = {{"id", id + "-1"}, {"menuItemID", 1003}, {"menuItemName", "Chef's plate"}, {"quantity", 1},
                 {"price", s.price}, {"sendStatus", "sent"}, {"sendTime", o["created"]}};
    o["seatList"] = Json::array({{{"seat", 1}, {"name", nullptr}, {"detailsList", Json::array({line})}}});
    // Must come before the tender, which pays the total worked out here.
    orders::recompute(o, store);
    addTender(o, "credit", o["totalAmount"].get<double>(),
              {{"posReferenceNumber", reference}, {"cardNumber", std::string("************") + s.last4},
               {"paymentTypeNote", s.cardType}, {"tipsAmount", s.tip}, {"paymentTime", at.toIso()}});
    // The list was empty before, so entry 0 is the tender just added. The tip goes over in cents,
    // 600 for 6.00.
    Json t = cardSaleOf(id, o, o["paymentList"][0], reference, std::llround(s.tip * 100));
    t["cardType"] = s.cardType;
    t["cardNum"] = s.last4;
    t["creditTerminalType"] = s.terminal;
    t["terminalIP"] = s.address;
    t["transactionType"] = s.kind;
    // A sale from before today is in a closed batch: 998 and 999, more than a day back, are, while
    // 1001 at 300 minutes is closed when seeding runs at 03:00 and open when it runs at noon.
    t["isBatchClosed"] = at < today;
    if (s.after == After::TipAdjusted) t["status"] = "Pending Adjust";
    // A voided or refunded card leaves its order void.
    if (s.after == After::Voided || s.after == After::Refunded) {
      o["orderStatus"] = "void";
      o["voidedByName"] = s.server;
      o["voidReason"] = "Customer changed the order";
    }
    if (s.after == After::Voided) t["status"] = "Void";
    // Stays null unless the sale was refunded, which is the test for filing it below.
    Json refund;
    if (s.after == After::Refunded) {
      t["isReturned"] = true;
      // Copied after the sale is marked returned, so the refund has to reset its own mark; it also
      // takes its own reference, codes, status and time, ten minutes after the sale.
      refund = t;
      std::snprintf(reference, sizeof reference, "S1%012d", ++made);
      refund["POSReferenceNumber"] = reference;
      refund["RefNum"] = std::string(reference).substr(10);
      refund["authCode"] = "A" + std::string(reference).substr(9);
      refund["status"] = "Refund";
      refund["transactionType"] = "return";
      refund["isReturned"] = false;
      refund["transactionTime"] = at.addSeconds(10 * 60).toIso();
    }
    transactions(store).push_back(std::move(t));
    if (!refund.is_null()) transactions(store).push_back(std::move(refund));
    table[id] = std::move(o);
  }
}

// Goes over the stored orders and files a sale for card tenders that have no reference yet.
// Tenders from seedCardTransactions carry one and are skipped, and those handled here get one, so
// a second run files nothing for them.
void seedOrderCardSales(LocalStore& store, const DateTime& now) {
  const DateTime today = now.toLocal().date();
  int made = 0;
  for (auto& [id, order] : orders::tableOf(store, "orders").items()) {
    // Pointers into the payment list, collected first so that their number is known when the tip
    // is assigned. They hold because the list does not grow in this loop. An order without the
    // list gets a null one, which has nothing to walk.
    std::vector<Json*> cards;
    for (auto& p : order["paymentList"])
      if (p.value("paymentType", "") == "credit" && !p.value("posReferenceNumber", Json()).is_string()) cards.push_back(&p);
    for (Json* p : cards) {
      char reference[20];
      // The S2 prefix keeps these apart from the S1 references, whose numbering also starts at 1.
      std::snprintf(reference, sizeof reference, "S2%012d", ++made);
      if (!p->contains("paymentTime")) (*p)["paymentTime"] = order.value("created", Json());
      // The order's tip rides on its card when one card paid it.
      const std::int64_t tip = cards.size() == 1 ? std::llround(order.value("tipsAmount", 0.0) * 100) : 0;
      Json t = cardSaleOf(id, order, *p, reference, tip);
      // A missing or unreadable time leaves the batch open, as it cannot be placed before today.
      const auto at = t["transactionTime"].is_string() ? orders::timeOf(t["transactionTime"].get<std::string>())
                                                       : std::nullopt;
      // Earlier days' batches were closed.
      t["isBatchClosed"] = at && *at < today;
      (*p)["posReferenceNumber"] = reference;
      (*p)["cardNumber"] = "************4242";
      (*p)["paymentTypeNote"] = "VISA";
      (*p)["tipsAmount"] = t["tipAmount"];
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
    // This field ties the tender to its transaction: a later tip adjustment finds the tender by
    // it.
    extra["posReferenceNumber"] = t["POSReferenceNumber"];
    extra["cardNumber"] = t["cardNum"];
    extra["paymentTypeNote"] = t["cardType"];
    extra["tipsAmount"] = t["tipAmount"];
    // The amount includes the tip. The transaction is moved into the store afterwards, because its
    // fields are still read here.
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
      // With the flag set, a card used before grows its tender: 20.00 and then 5.00 leaves one
      // entry of 25.00. That path does not reach addTender, so it calls settle itself; a card not
      // found goes on to a new tender.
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
    // A percent value is a fraction of the order's total: 0.1 on 80.00 takes 8.00. Other types
    // give the amount itself and store a rate of 0.
    const double amount = percent ? order->value("totalAmount", 0.0) * value : value;
    pay::addTender(*order, "coupon", amount, {{"couponType", (*body)["couponType"]}, {"rate", percent ? value : 0.0}});
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/voucher", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto code = c.request.queryValue("voucher");
    if (!code || code->empty()) return pay::badRequest("voucher is required");
    // Recorded with amount 0; the code in the note is what the DELETE route matches.
    pay::addTender(*order, "voucher", 0.0, {{"note", *code}});
    return StandinReply::json(*order);
  });

  routes.add("DELETE", "/v2/payment/voucher", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    const auto code = c.request.queryValue("voucher").value_or("");
    Json kept = Json::array();
    // Drops each voucher with this code and keeps the rest in order. The type is tested first
    // because value throws when a note is not text, and a house account's note may be a number. An
    // unknown code still answers the order.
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
    // dump turns an id of another type into text, so the number 12 can be noted. An empty list
    // adds nothing and still answers the order.
    for (const auto& id : (*body)["certificates"])
      pay::addTender(*order, "certificate", 0.0, {{"note", id.dump()}});
    return StandinReply::json(*order);
  });

  routes.add("POST", "/v2/payment/adjust/cash-tips", [](const RouteContext& c) {
    Json* order = pay::currentOrder(c);
    if (!order) return noOrder();
    // The tip replaces the one the order has; it is not added to it.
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
    // contains comes first, since reading a missing key of a const object is undefined.
    if (!current.is_object() || !current.contains(pay::posId(c))) return pay::badRequest("No card order is locked");
    return transactionsOf(c, current[pay::posId(c)]);
  });
  // The id is not looked up among the orders, so an unknown one answers an empty list.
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
    // A transaction without the flag counts as unbatched.
    for (const auto& t : pay::transactions(c.store))
      if (!t.value("isBatchClosed", false)) list.push_back(t);
    return StandinReply::json(list);
  });

  routes.add("POST", "/api/creditcard/tip/adjust", [](const RouteContext& c) {
    const auto tip = pay::queryNumber(c, "tip");
    if (!tip) return pay::badRequest("tip is required");
    Json* t = pay::transactionByReference(c.store, c.request.queryValue("transaction_id").value_or(""));
    if (!t) return StandinReply::text("Transaction not found", 404);
    // Past this check the total is built from saleAmount, not from the old total, so repeated
    // adjustments do not pile up: a sale of 50.00 with a tip of 5.00, then 8.00, totals 58.00.
    if (t->value("isBatchClosed", false)) return pay::badRequest("Transaction is in a closed batch");
    (*t)["tipAmount"] = *tip;
    (*t)["totalAmount"] = t->value("saleAmount", 0.0) + *tip;
    (*t)["status"] = "Pending Adjust";
    // Needs the new tip and total in the transaction, as it copies them to the tender.
    adjustTenderTip(c.store, *t);
    return StandinReply::json(*t);
  });
  routes.add("POST", "/api/creditcard/tip/mark-adjusted", [](const RouteContext& c) {
    Json* t = pay::transactionByReference(c.store, c.request.queryValue("transaction_id").value_or(""));
    if (!t) return StandinReply::text("Transaction not found", 404);
    // Other states stay as they are and still answer 200, so a repeated call changes nothing more.
    if (t->value("status", "") == "Pending Adjust") (*t)["status"] = "Approved";
    return StandinReply::empty(200);
  });

  routes.add("POST", "/api/creditcard/batch", [](const RouteContext& c) {
    Json addresses;
    // A body that cannot be parsed leaves addresses null, which the list check below refuses.
    try {
      addresses = c.request.json();
    } catch (const Json::exception&) {
    }
    if (!addresses.is_array() || !c.request.queryValue("staff")) return pay::badRequest("staff and a list are required");
    // The batch closes by terminal address, whoever took the sale; after this the void and tip
    // routes refuse those transactions. An empty list closes nothing.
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
    // A refund may be posted with no order on the terminal; the order id is then passed as null.
    Json t = pay::transactionFrom(*body, "Refund", order ? order->value("id", Json()) : Json());
    pay::transactions(c.store).push_back(t);
    return StandinReply::json(t);
  });
}
