// Card orders: the terminal's current card order, its lines, tenders, tips
// and void; tables in payment_store.h.

#include <string>

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/routes/payment_store.h"

using kelth::DateTime;
using kelth::Json;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;
namespace pay = kelth::standin::payment;

namespace {

// Anything but an array is replaced by an empty one, so callers can loop and append at once.
// Pointers from byId() and current() point into this array and may dangle after a push_back to it.
Json& cardOrders(LocalStore& store) {
  Json& list = store.table("cardOrders");
  if (!list.is_array()) list = Json::array();
  return list;
}

// Maps a terminal's posId to the id of its current card order. Holding the id instead of a copy
// means each request sees the order as last changed.
Json& currentIds(LocalStore& store) {
  Json& ids = store.table("currentCardOrder");
  if (!ids.is_object()) ids = Json::object();
  return ids;
}

// A card order without an id reads as null here, which equals no string, so it is passed over.
Json* byId(LocalStore& store, const std::string& id) {
  for (auto& o : cardOrders(store))
    if (o.value("id", Json()) == id) return &o;
  return nullptr;
}

// Gives nullptr when the terminal has no current card order or its id is no longer in the list;
// handlers turn that into noCardOrder().
Json* current(const RouteContext& c) {
  const Json& ids = currentIds(c.store);
  auto it = ids.find(pay::posId(c));
  return it == ids.end() || !it->is_string() ? nullptr : byId(c.store, it->get<std::string>());
}

// A card the server has seen: one the store was given ("giftCards", the
// cards the cloud issued) or one an earlier card order sold.
bool knownCard(LocalStore& store, const std::string& number) {
  // A table that is not an array reads as an empty list, and the store is left as it is.
  for (const auto& card : store.table("giftCards").is_array() ? store.table("giftCards") : Json::array())
    if (card == number) return true;
  for (const auto& order : cardOrders(store)) {
    // Only paid orders make a card known. A card on an open or voided order still counts as new.
    if (order.value("orderStatus", "") != "paid") continue;
    for (const auto& line : order.value("detailsList", Json::array()))
      if (line.value("cardNumber", Json()) == number) return true;
  }
  return false;
}

StandinReply noCardOrder() { return pay::badRequest("No card order is locked on this terminal"); }

// Line amounts, subtotal and the settled amounts.
void total(Json& order) {
  // Has to run after each change to lines, tips or tenders. Lines of 25.0 x 2 and 10.0 x 1 give a
  // subtotal of 60.0, and tips of 5.0 make the total 65.0. totalAmount is set before settle(), and
  // balanceAmount is read after it.
  double subtotal = 0;
  for (auto& d : order["detailsList"]) {
    d["totalAmount"] = d.value("subtotalAmount", 0.0) * d.value("quantity", 1);
    subtotal += d["totalAmount"].get<double>();
  }
  order["subtotalAmount"] = subtotal;
  order["totalAmount"] = subtotal + order.value("tipsAmount", 0.0);
  pay::settle(order);
  // A new card order has nothing to pay yet, so without the check for lines it would turn paid at
  // once. Only an open order moves to paid, so a voided one stays void.
  if (!order["detailsList"].empty() && order["balanceAmount"] == 0.0 && order["orderStatus"] == "open")
    order["orderStatus"] = "paid";
}

// One past the highest line number the card order ever held, so a line
// added after a removal never takes the id of one still there.
std::string nextLineId(Json& order) {
  const int next = order.value("nextLine", int(order["detailsList"].size())) + 1;
  order["nextLine"] = next;
  return order.value("id", "") + "-" + std::to_string(next);
}

// A certificate line as the store data names and prices that certificate.
Json certificateLine(const RouteContext& c, std::int64_t id) {
  // These values stand when the store data lists no such certificate: id 7 becomes "C7" at 25.0. A
  // listed one replaces the displayed name and the price, while cardNumber stays "C7".
  Json line = {{"cardNumber", "C" + std::to_string(id)}, {"displayedCardNumber", "C" + std::to_string(id)},
               {"subtotalAmount", 25.0}};
  const Json& data = c.store.table("data");
  if (data.is_object())
    for (const auto& cert : data.value("certificates", Json::array()))
      if (cert.value("id", std::int64_t(-1)) == id) {
        line["displayedCardNumber"] = cert.value("name", "");
        line["subtotalAmount"] = cert.value("price", 0.0);
      }
  return line;
}

// The card order is looked up first, so a request without one uses up no line number. A line that
// brings no quantity counts once.
StandinReply addLine(const RouteContext& c, Json line) {
  Json* order = current(c);
  if (!order) return noCardOrder();
  line["id"] = nextLineId(*order);
  if (!line.contains("quantity")) line["quantity"] = 1;
  (*order)["detailsList"].push_back(std::move(line));
  total(*order);
  return StandinReply::json(*order);
}

// The pointer leads into detailsList and is valid only until that array is changed or replaced.
Json* detail(Json& order, const std::string& id) {
  for (auto& d : order["detailsList"])
    if (d.value("id", "") == id) return &d;
  return nullptr;
}

// Shared end of the payment routes. A missing card order is reported before a missing amount, so
// callers can pass on an empty amount unchecked. total() then marks the order paid if this tender
// brings the balance to zero.
StandinReply tender(const RouteContext& c, const std::string& type, std::optional<double> amount,
                    Json extra = Json::object()) {
  Json* order = current(c);
  if (!order) return noCardOrder();
  if (!amount) return pay::badRequest("an amount is required");
  pay::addTender(*order, type, *amount, std::move(extra));
  total(*order);
  return StandinReply::json(*order);
}

// A missing body, an absent key and a number sent as a string such as "12" all give nullopt, which
// tender() answers as a bad request.
std::optional<double> bodyNumber(const std::optional<Json>& body, const char* key) {
  if (!body || !body->value(key, Json()).is_number()) return std::nullopt;
  return (*body)[key].get<double>();
}

}  // namespace

// The handlers keep no state of their own. Each finds the card order through the store, and those
// that change lines, tips or tenders run total() before they answer.
KELTH_STANDIN_ROUTES(card_order) {
  routes.add("POST", "/api/cardorder", [](const RouteContext& c) {
    const auto body = pay::objectBody(c);
    if (!body || !body->value("staff", Json()).is_string() || !body->value("cardOrderType", Json()).is_string())
      return pay::badRequest("staff and cardOrderType are required");
    Json order = Json::object();
    // These routes never take a card order out of the list, voided ones included, so the count
    // plus one is not given twice.
    order["id"] = "co-" + std::to_string(cardOrders(c.store).size() + 1);
    // Optional fields the body leaves out are stored as null, so the keys are present in the reply
    // either way.
    order["customerID"] = body->value("customerId", Json());
    order["cardOrderType"] = (*body)["cardOrderType"];
    order["createdBy"] = (*body)["staff"];
    order["terminal"] = pay::posId(c);
    order["customerName"] = body->value("customerName", Json());
    order["customerPhone"] = body->value("customerPhone", Json());
    order["orderStatus"] = "open";
    order["created"] = DateTime::nowLocal().toIso();
    order["paymentList"] = Json::array();
    order["detailsList"] = Json::array();
    // Fills in the amounts, so the first reply already has them; with no lines the order stays
    // open.
    total(order);
    // Replaces the terminal's previous current order, which stays in the list and can be taken up
    // again through the lock route.
    currentIds(c.store)[pay::posId(c)] = order["id"];
    cardOrders(c.store).push_back(order);
    return StandinReply::json(order);
  });

  routes.add("GET", "/api/cardorder", [](const RouteContext& c) {
    const Json* order = current(c);
    return order ? StandinReply::json(*order) : noCardOrder();
  });

  routes.add("GET", "/api/cardorder/lock/{id}", [](const RouteContext& c) {
    const Json* order = byId(c.store, c.params.at("id"));
    // An unknown id returns before currentIds() is touched, so the terminal keeps the card order
    // it had.
    if (!order) return StandinReply::text("Card order not found", 404);
    currentIds(c.store)[pay::posId(c)] = c.params.at("id");
    return StandinReply::json(*order);
  });

  routes.add("POST", "/api/cardorder/unlock", [](const RouteContext& c) {
    // Only the link from the terminal is dropped; the card order stays in the list. Without a
    // current order this does nothing and still answers 200.
    currentIds(c.store).erase(pay::posId(c));
    return StandinReply::empty(200);
  });

  routes.add("POST", "/v2/cardorder/detail/gift-card", [](const RouteContext& c) {
    // isNewCard is worked out once, when the line is added, and is not updated if the card is sold
    // on another order later.
    const auto card = c.request.queryValue("card_number");
    const auto amount = pay::queryNumber(c, "reload_amount");
    if (!card || !amount) return pay::badRequest("card_number and reload_amount are required");
    return addLine(c, {{"cardNumber", *card}, {"displayedCardNumber", *card}, {"subtotalAmount", *amount},
                       {"isNewCard", !knownCard(c.store, *card)}});
  });
  routes.add("POST", "/api/cardorder/detail/certificate", [](const RouteContext& c) {
    const auto id = pay::queryNumber(c, "certificate_id");
    if (!id) return pay::badRequest("certificate_id is required");
    return addLine(c, certificateLine(c, std::int64_t(*id)));
  });
  routes.add("POST", "/api/cardorder/detail/membership", [](const RouteContext& c) {
    const auto balance = pay::queryNumber(c, "balance");
    const auto amount = pay::queryNumber(c, "reload_amount");
    if (!balance || !amount) return pay::badRequest("balance and reload_amount are required");
    return addLine(c, {{"subtotalAmount", *amount}, {"accountBalance", *balance}});
  });
  routes.add("POST", "/api/cardorder/detail/house-account", [](const RouteContext& c) {
    const auto balance = pay::queryNumber(c, "balance");
    const auto amount = pay::queryNumber(c, "reload_amount");
    // credit_limit has to be sent, but it is not kept on the line.
    if (!balance || !amount || !pay::queryNumber(c, "credit_limit"))
      return pay::badRequest("balance, reload_amount and credit_limit are required");
    return addLine(c, {{"subtotalAmount", *amount}, {"accountBalance", *balance}});
  });

  routes.add("POST", "/api/cardorder/detail/quantity", [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    const auto quantity = pay::queryNumber(c, "quantity");
    const std::string id = c.request.queryValue("detail_id").value_or("");
    Json* line = detail(*order, id);
    if (!line || !quantity || *quantity < 0) return pay::badRequest("a known detail_id and a quantity are required");
    // Zero removes the line. The remaining lines go into a new array that replaces the old one, so
    // the line pointer must not be used after that.
    if (*quantity == 0) {
      Json kept = Json::array();
      for (const auto& d : (*order)["detailsList"])
        if (d.value("id", "") != id) kept.push_back(d);
      (*order)["detailsList"] = kept;
    } else {
      (*line)["quantity"] = std::int64_t(*quantity);
    }
    total(*order);
    return StandinReply::json(*order);
  });

  // Changes the amount of a single unit: 30.0 on a line with quantity 2 makes its total 60.0.
  routes.add("POST", "/api/cardorder/detail/reload_amount", [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    const auto amount = pay::queryNumber(c, "amount");
    Json* line = detail(*order, c.request.queryValue("detail_id").value_or(""));
    if (!line || !amount) return pay::badRequest("a known detail_id and an amount are required");
    (*line)["subtotalAmount"] = *amount;
    total(*order);
    return StandinReply::json(*order);
  });

  // Gift-card lines without a card number or amount are the extraneous ones.
  routes.add("DELETE", "/api/cardorder/detail/extraneous", [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    // The lines to keep are collected in a new array, which avoids erasing from detailsList while
    // looping over it.
    Json kept = Json::array();
    for (const auto& d : (*order)["detailsList"])
      if (d.value("cardNumber", "") != "" && d.value("subtotalAmount", 0.0) > 0) kept.push_back(d);
    (*order)["detailsList"] = kept;
    total(*order);
    return StandinReply::json(*order);
  });

  // Sets the tip and does not add to it: 5.0 followed by 3.0 leaves 3.0. The reply is empty, so a
  // client has to fetch the card order to see the new total.
  const auto setTips = [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    const auto tips = pay::queryNumber(c, "tips");
    if (!tips) return pay::badRequest("tips is required");
    (*order)["tipsAmount"] = *tips;
    total(*order);
    return StandinReply::empty(200);
  };
  routes.add("POST", "/api/cardorder/tips", setTips);
  routes.add("POST", "/api/cardorder/adjust/cash-tips", setTips);

  // Lines, tenders and amounts stay as they were, and the voided order remains the terminal's
  // current one until it is unlocked or replaced. The reason is optional.
  routes.add("POST", "/api/cardorder/void", [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    const auto by = c.request.queryValue("void_by");
    if (!by || by->empty()) return pay::badRequest("void_by is required");
    (*order)["orderStatus"] = "void";
    (*order)["voidBy"] = *by;
    (*order)["voidReason"] = c.request.queryValue("void_reason").value_or("");
    return StandinReply::empty(200);
  });

  routes.add("GET", "/api/cardorder/gift-card/orders", [](const RouteContext& c) {
    const auto from = DateTime::parseIso(c.request.queryValue("start").value_or(""));
    const auto to = DateTime::parseIso(c.request.queryValue("end").value_or(""));
    if (!from || !to) return pay::badRequest("start and end are required");
    Json list = Json::array();
    // The start is included and the end is not, so an order created exactly where two adjoining
    // ranges meet is listed once. Orders whose creation time cannot be parsed are left out.
    for (const auto& o : cardOrders(c.store)) {
      const auto created = DateTime::parseIso(o.value("created", ""));
      if (o.value("cardOrderType", "") == "gift card" && created && !(*created < *from) && *created < *to)
        list.push_back(o);
    }
    return StandinReply::json(list);
  });

  routes.add("POST", "/api/cardorder/payment/cash",
             [](const RouteContext& c) { return tender(c, "cash", pay::queryNumber(c, "paid_amount")); });
  routes.add("POST", "/api/cardorder/payment/citcon",
             [](const RouteContext& c) { return tender(c, "citcon", pay::queryNumber(c, "paid_amount")); });
  routes.add("POST", "/api/cardorder/payment/house-comp", [](const RouteContext& c) {
    return tender(c, "house comp", pay::queryNumber(c, "paid_amount"),
                  {{"note", c.request.queryValue("comp_reason").value_or("")}});
  });
  routes.add("POST", "/api/cardorder/payment/third-party-account", [](const RouteContext& c) {
    return tender(c, "third party", pay::queryNumber(c, "paid_amount"),
                  {{"note", c.request.queryValue("account_name").value_or("")}});
  });
  routes.add("POST", "/api/cardorder/payment/coupon", [](const RouteContext& c) {
    Json* order = current(c);
    const auto value = pay::queryNumber(c, "value");
    const bool percent = c.request.queryValue("coupon_type") == "percent";
    std::optional<double> amount = value;
    // A percent coupon sends a fraction: 0.1 on a total of 60.0 takes off 6.0. The total includes
    // tips. Without a card order the raw value goes on to tender(), which answers with the error.
    if (order && value && percent) amount = order->value("totalAmount", 0.0) * *value;
    return tender(c, "coupon", amount, {{"couponType", percent ? "percent" : "amount"}});
  });
  routes.add("POST", "/v2/cardorder/payment/gift-card", [](const RouteContext& c) {
    const auto body = pay::objectBody(c);
    if (!body || !body->value("giftCardNumber", Json()).is_string()) return pay::badRequest("giftCardNumber is required");
    // paidAmount is not checked here, since tender() refuses the request when it is missing or not
    // a number.
    return tender(c, "gift card", bodyNumber(body, "paidAmount"), {{"giftCardNumber", (*body)["giftCardNumber"]}});
  });
  routes.add("POST", "/v2/cardorder/payment/membership", [](const RouteContext& c) {
    const auto body = pay::objectBody(c);
    if (!body || !body->value("customerId", Json()).is_string()) return pay::badRequest("customerId is required");
    return tender(c, "membership", bodyNumber(body, "paidAmount"), {{"customerID", (*body)["customerId"]}});
  });
  routes.add("POST", "/api/cardorder/payment/credit-card", [](const RouteContext& c) {
    Json* order = current(c);
    if (!order) return noCardOrder();
    const auto body = pay::objectBody(c);
    if (!body || !body->value("POSReferenceNumber", Json()).is_string() || !c.request.queryValue("staffId"))
      return pay::badRequest("staffId and POSReferenceNumber are required");
    // A transaction already recorded for this card order returns the order unchanged, so a client
    // that repeats the post does not add a second tender.
    if (pay::recordedBefore(c.store, *body, order->value("id", Json()))) return StandinReply::json(*order);
    // A body without a status is stored as "Approved".
    Json t = pay::transactionFrom(*body, body->value("status", "Approved"), order->value("id", Json()));
    const double amount = t["totalAmount"];
    pay::transactions(c.store).push_back(t);
    // tender() looks the card order up again, so the order pointer is not needed after the store
    // has been written to.
    return tender(c, "credit", amount,
                  {{"posReferenceNumber", t["POSReferenceNumber"]}, {"cardNumber", t["cardNum"]}});
  });
}
