// The options of the current order's lines: variants, modifiers (of a line
// or of a combo part), combo parts, special requests, discounts, comps and
// the promotion code. Each answers the whole updated order.

#include <cstdint>
#include <string>

#include "core/date_time.h"
#include "standin/route_table.h"
#include "standin/routes/order_store.h"

using kelth::Json;
using kelth::standin::LocalStore;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

using namespace kelth::standin::orders;

namespace {

// The promotion code the stand-in takes; any other is refused as text.
constexpr const char* kPromotionCode = "SAVE5";

// A key that is missing and a key sent empty both come out as "", so the handlers below cannot
// tell them apart.
std::string query(const RouteContext& c, const char* key) { return c.request.queryValue(key).value_or(""); }
// Falls back on 0, so a missing id is looked up, or stored, as 0. The cast cuts any fraction
// towards zero: 2.9 becomes 2.
std::int64_t whole(const RouteContext& c, const char* key) { return std::int64_t(number(c.request.queryValue(key), 0)); }

// Gives a list that can be looped over or pushed to at once. A missing key, a null or a value of
// another type is replaced by an empty array in the owner itself, so even a mere search through
// this function can add the key to the order.
Json& listOf(Json& owner, const char* key) {
  if (!owner.contains(key) || !owner[key].is_array()) owner[key] = Json::array();
  return owner[key];
}

// A combo part of any line of the order, with its line.
Json* findComboPart(Json& order, const std::string& id, Json** line = nullptr) {
  for (auto& seat : order["seatList"]) {
    for (auto& l : seat["detailsList"]) {
      // Lines that are not combos get an empty "comboDetailsList" here as the search passes them.
      for (auto& part : listOf(l, "comboDetailsList")) {
        if (part.value("id", "") == id) {
          // Set on a match only. After a nullptr result the caller's pointer is as it was, which
          // is why onModifiers starts it at nullptr.
          if (line) *line = &l;
          return &part;
        }
      }
    }
  }
  return nullptr;
}

// The line, or the combo part when `is_combo` says so, that the query names.
Json* modifierOwner(const RouteContext& c, Json& order, Json** line) {
  const std::string id = query(c, "detail_id");
  // The text must be exactly "true"; anything else, such as "1" or no value, selects a line. For a
  // part, `line` becomes the line that holds it.
  if (query(c, "is_combo") == "true") return findComboPart(order, id, line);
  *line = findLine(order, id);
  // Here owner and line are the same object, so the caller can mark `*line` in both cases.
  return *line;
}

// Builds a modifier entry priced from the store data: an item at 1.50 with quantity 2 gets 3.0 in
// both amounts. An id that no group lists still gives an entry, with group 0 and amounts of 0. For
// such an item recompute finds no price either and keeps the entry's own subtotal.
Json modifierFor(LocalStore& store, std::int64_t modifierItemId, const std::string& ownerId, std::int64_t quantity) {
  Json m = {{"id", nextId(store, "modifier-")}, {"detailsID", ownerId}, {"modifierItemID", modifierItemId},
            {"modifierGroupID", 0}, {"quantity", quantity}, {"subtotalAmount", 0.0}, {"totalAmount", 0.0}};
  for (const auto& group : storeData(store).value("modificationGroups", Json::array())) {
    for (const auto& item : group.value("modifierItems", Json::array())) {
      // An item without an id reads as -1, so it does not match the 0 that stands for a missing
      // "modifier_id".
      if (item.value("id", std::int64_t(-1)) != modifierItemId) continue;
      m["modifierGroupID"] = group.value("id", std::int64_t(0));
      m["subtotalAmount"] = item.value("price", 0.0) * double(quantity);
      m["totalAmount"] = m["subtotalAmount"];
    }
  }
  return m;
}

// Changes the modifiers of the line or combo part the query names.
template <class Change>
StandinReply onModifiers(const RouteContext& c, Change change) {
  return onCurrent(c, [&](Json& o) -> Refusal {
    Json* line = nullptr;
    // `owner` holds the modifier list, while `line` is what gets marked at the end; they differ
    // when the query names a combo part.
    Json* owner = modifierOwner(c, o, &line);
    if (!owner) return StandinReply::text("Line not found", 404);
    Json& modifiers = listOf(*owner, "modifierList");
    const std::int64_t id = whole(c, "modifier_id");
    // `at` stops at the first entry with the id, or at end() when there is none, so every `change`
    // must test for end() before it uses the iterator.
    auto at = modifiers.begin();
    while (at != modifiers.end() && at->value("modifierItemID", std::int64_t(-1)) != id) ++at;
    // `change` may insert or erase, after which `at` can be invalid; it is not used again below.
    change(modifiers, at, id, owner->value("id", ""));
    modified(*line);
    return std::nullopt;
  });
}

// Changes the line the query's "detail_id" names.
template <class Change>
StandinReply onLine(const RouteContext& c, Change change) {
  return onCurrent(c, [&](Json& o) -> Refusal {
    Json* line = findLine(o, query(c, "detail_id"));
    if (!line) return StandinReply::text("Line not found", 404);
    // A refusal from `change` is passed on before the line is marked, so modified() runs only for
    // a change that was accepted.
    if (auto refusal = change(*line)) return refusal;
    modified(*line);
    return std::nullopt;
  });
}

// The special request of the line the query names, by "special_request_id".
template <class Change>
StandinReply onSpecialRequest(const RouteContext& c, Change change) {
  // Runs inside onLine, which finds the line, answers its 404 and marks it after success.
  return onLine(c, [&](Json& line) -> Refusal {
    // Looks through the line's own list only. A request held by one of its modifiers or combo
    // parts is not in it and ends in the 404.
    Json& requests = listOf(line, "specialRequestList");
    for (auto at = requests.begin(); at != requests.end(); ++at) {
      if (at->value("id", "") != query(c, "special_request_id")) continue;
      change(requests, at);
      // Returns at once because `change` may have erased `at`, and stepping an erased iterator is
      // undefined.
      return std::nullopt;
    }
    return StandinReply::text("Special request not found", 404);
  });
}

// `ownerId` is the id of whatever holds the request: a line, a modifier or a combo part. The price
// is for one; pricing multiplies it by the quantity, which starts at 1.
Json specialRequest(LocalStore& store, const std::string& ownerId, const std::string& prefix, std::int64_t requestId,
                    double price) {
  return {{"orderDetailsID", ownerId}, {"id", nextId(store, "request-")}, {"quantity", 1}, {"price", price},
          {"prefix", prefix}, {"requestID", requestId}};
}

// `value`: the rate of a percent discount as a fraction (0.1 for 10 %), else
// the amount; the pricing works out what comes off.
Json discount(const std::string& name, const std::string& type, double value, const std::string& staff) {
  // "value" keeps what was asked for, because discountOn overwrites "amount" with what really came
  // off. A fixed 10.00 on a 6.00 line gets the amount 6.00, and once the line grows to 12.00 the
  // kept value gives 10.00 again. For a percent entry of 0.1 the rate is 0.1 and the amount starts
  // at 0.
  return {{"name", name}, {"discountType", type}, {"rate", type == "percent" ? value : 0.0}, {"value", value},
          {"amount", type == "percent" ? 0.0 : value}, {"discountBy", staff}};
}

// Each listed line of the current order takes the element's discount.
StandinReply listedDiscounts(const RouteContext& c) {
  return onListedLines(c, "itemID", [](Json& o, const Json& item) -> Refusal {
    Json* line = findLine(o, item["itemID"].get<std::string>());
    if (!line) return StandinReply::text("Line not found", 404);
    // A field that is missing, null or of the wrong type takes its default, so an element with
    // nothing but an "itemID" comps the line.
    listOf(*line, "discountList")
        .push_back(discount(item.value("name", Json()).is_string() ? item["name"].get<std::string>() : "",
                            item.value("discountType", Json()).is_string() ? item["discountType"].get<std::string>()
                                                                           : "comp",
                            item.value("value", Json()).is_number() ? item["value"].get<double>() : 100.0,
                            item.value("staff", Json()).is_string() ? item["staff"].get<std::string>() : ""));
    // This path does not go through onLine, so it has to mark the line itself.
    modified(*line);
    return std::nullopt;
  });
}

}  // namespace

KELTH_STANDIN_ROUTES(order_option) {
  routes.add("POST", "/api/details/variant", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      // The id is stored unchecked. Pricing uses the variant's price if a menu places the item
      // with it, otherwise the line's own price; a numeric "priceOverride" wins over both.
      line["variantID"] = whole(c, "variant_id");
      return std::nullopt;
    });
  });

  // Modifiers: a toggle adds a missing one and removes a present one.
  routes.add("POST", "/api/modifier/toggle", [](const RouteContext& c) {
    // Removing drops the whole entry whatever its quantity; adding starts at 1.
    return onModifiers(c, [&](Json& list, Json::iterator at, std::int64_t id, const std::string& owner) {
      if (at != list.end())
        list.erase(at);
      else
        list.push_back(modifierFor(c.store, id, owner, 1));
    });
  });
  routes.add("POST", "/api/modifier/quantity", [](const RouteContext& c) {
    return onModifiers(c, [&](Json& list, Json::iterator at, std::int64_t id, const std::string& owner) {
      // Built for both cases, as it works out the amounts. An entry already there takes over just
      // the three figures below and so keeps its id and its special requests. A quantity of 0
      // leaves the entry in the list with amounts of 0.
      const Json fresh = modifierFor(c.store, id, owner, whole(c, "quantity"));
      if (at == list.end()) {
        list.push_back(fresh);
        return;
      }
      (*at)["quantity"] = fresh["quantity"];
      (*at)["subtotalAmount"] = fresh["subtotalAmount"];
      (*at)["totalAmount"] = fresh["totalAmount"];
    });
  });
  routes.add("DELETE", "/api/modifier", [](const RouteContext& c) {
    return onModifiers(c, [](Json& list, Json::iterator at, std::int64_t, const std::string&) {
      // Deleting a modifier that is not there is no error; the order is answered as usual.
      if (at != list.end()) list.erase(at);
    });
  });

  // Combo parts of a combo line.
  routes.add("POST", "/api/combodetail", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      // The part's price comes from the query, not from the menu. Pricing adds it to the price of
      // one combo, so a part at 1.50 on a line with quantity 2 adds 3.00.
      listOf(line, "comboDetailsList")
          .push_back({{"id", nextId(c.store, "combo-")},
                      {"orderDetailsID", line.value("id", "")},
                      {"comboSectionID", query(c, "combo_section_id")},
                      {"menuItemID", whole(c, "item_id")},
                      {"quantity", 1},
                      {"price", number(c.request.queryValue("item_value"), 0)},
                      {"addedTime", kelth::DateTime::nowLocal().toIso()}});
      return std::nullopt;
    });
  });
  routes.add("DELETE", "/api/combodetail", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      Json& parts = listOf(line, "comboDetailsList");
      for (auto at = parts.begin(); at != parts.end(); ++at) {
        if (at->value("id", "") != query(c, "combo_detail_id")) continue;
        // The return must follow directly, since the erase invalidates `at`.
        parts.erase(at);
        return std::nullopt;
      }
      return StandinReply::text("Combo part not found", 404);
    });
  });
  routes.add("POST", "/api/combodetail/variant", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      for (auto& part : listOf(line, "comboDetailsList")) {
        if (part.value("id", "") != query(c, "combo_detail_id")) continue;
        part["variantID"] = whole(c, "variant_id");
        return std::nullopt;
      }
      return StandinReply::text("Combo part not found", 404);
    });
  });

  // Special requests: the batch of the staff POS and the one line's.
  routes.add("POST", "/v2/specialrequest", [](const RouteContext& c) {
    const auto parsed = jsonBody(c);
    // Checked before onCurrent, so a bad body is refused without touching the order.
    if (!parsed || !parsed->is_array()) return StandinReply::text("Body is not a list", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      for (const auto& item : *parsed) {
        const std::string parent = item.value("detailParentID", Json()).is_string() ? item["detailParentID"].get<std::string>() : "";
        // "detailParentID" is the line's id, then optionally a comma and the owner's id: "a-7,b-3"
        // gives "a-7" and "b-3". Without a comma the whole text is the line's id and the owner's
        // id is empty.
        const std::string lineId = parent.substr(0, parent.find(','));
        const std::string ownerId = parent.find(',') == std::string::npos ? "" : parent.substr(parent.find(',') + 1);
        Json* line = findLine(o, lineId);
        if (!line) return StandinReply::text("Line not found", 404);
        const std::string type = item.value("requestType", "");
        // The line itself is the owner unless the type names a modifier or a combo part, so other
        // types cannot reach the "Owner not found" answer.
        Json* owner = line;
        if (type == "modifier_special_request") {
          owner = nullptr;
          for (auto& m : listOf(*line, "modifierList"))
            if (m.value("id", "") == ownerId) owner = &m;
        } else if (type == "combo_special_request" || type == "combo_modifier_special_request") {
          // Both combo types put the request on the combo part, which is searched for in the whole
          // order and not just in `line`.
          owner = findComboPart(o, ownerId);
        }
        if (!owner) return StandinReply::text("Owner not found", 404);
        // On a modifier, pricing adds the request once for each unit of the line, not times the
        // modifier's quantity: two of a modifier with a 0.50 request add 0.50 to the unit price.
        listOf(*owner, "specialRequestList")
            .push_back(specialRequest(c.store, owner->value("id", ""), item.value("prefix", Json()).is_string() ? item["prefix"].get<std::string>() : "",
                                      item.value("requestID", Json()).is_number_integer() ? item["requestID"].get<std::int64_t>() : 0,
                                      item.value("price", Json()).is_number() ? item["price"].get<double>() : 0.0));
        modified(*line);
      }
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/details/special-request", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      // Starts at a price of 0; the price route below can set one afterwards.
      listOf(line, "specialRequestList")
          .push_back(specialRequest(c.store, line.value("id", ""), query(c, "prefix"), whole(c, "request_id"), 0.0));
      return std::nullopt;
    });
  });
  routes.add("DELETE", "/api/details/special-request", [](const RouteContext& c) {
    return onSpecialRequest(c, [](Json& list, Json::iterator at) { list.erase(at); });
  });
  routes.add("POST", "/api/details/special-request/quantity", [](const RouteContext& c) {
    // A quantity of 0, also the result of a missing one, keeps the request in the list but makes
    // it add nothing to the price.
    return onSpecialRequest(c, [&](Json&, Json::iterator at) { (*at)["quantity"] = whole(c, "quantity"); });
  });
  routes.add("POST", "/api/details/special-request/price", [](const RouteContext& c) {
    return onSpecialRequest(c, [&](Json&, Json::iterator at) { (*at)["price"] = number(c.request.queryValue("price"), 0); });
  });

  // Discounts and comps of the order and of lines.
  routes.add("POST", "/api/order/discount", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      // Order matters in this list: pricing takes each entry on what the earlier ones left. On
      // 20.00, a 10 % entry takes 2.00 and a comp after it the remaining 18.00.
      listOf(o, "discountList")
          .push_back(discount(query(c, "discount_name"), query(c, "discount_type"), number(c.request.queryValue("value"), 0),
                              query(c, "staff")));
      return std::nullopt;
    });
  });
  // An order surcharge: the editor's name, kind and value as one entry.
  routes.add("POST", "/v2/order/surcharge", [](const RouteContext& c) {
    const auto body = jsonBody(c);
    if (!body || !body->is_object()) return StandinReply::text("Body is not an object", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      listOf(o, "surchargeList")
          .push_back({{"name", body->value("surchargeName", "")},
                      {"surchargeType", body->value("surchargeType", "")},
                      {"rate", body->value("value", 0.0)},
                      {"surchargeBy", body->value("staff", "")}});
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/order/discount/comp", [](const RouteContext& c) {
    return onCurrent(c, [&](Json& o) -> Refusal {
      // Pricing takes a comp as all that is left of its base and does not read the 100.
      listOf(o, "discountList").push_back(discount(query(c, "comp_name"), "comp", 100, query(c, "staff")));
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/details/discount", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      listOf(line, "discountList")
          .push_back(discount(query(c, "discount_name"), query(c, "discount_type"), number(c.request.queryValue("value"), 0),
                              query(c, "staff")));
      return std::nullopt;
    });
  });
  routes.add("POST", "/api/details/discount/comp", [](const RouteContext& c) {
    return onLine(c, [&](Json& line) -> Refusal {
      listOf(line, "discountList").push_back(discount(query(c, "comp_name"), "comp", 100, query(c, "staff")));
      return std::nullopt;
    });
  });
  // Both paths can share one handler because each element carries its own "discountType", with
  // "comp" as the default.
  routes.add("PATCH", "/v2/order/update/discounts", listedDiscounts);
  routes.add("PATCH", "/v2/order/update/comps", listedDiscounts);

  // The promotion code: one known code, the empty code takes it off, any
  // other is refused as text.
  routes.add("POST", "/v2/promotion", [](const RouteContext& c) {
    // Tested first, since an empty code would otherwise fail the comparison below and be refused.
    // A request without "code" lands here too.
    if (query(c, "code").empty())
      return onCurrent(c, [](Json& o) -> Refusal {
        o["promotionCode"] = nullptr;
        o["promotionList"] = Json::array();
        return std::nullopt;
      });
    if (query(c, "code") != kPromotionCode) return StandinReply::text("Invalid promotion code", 400);
    return onCurrent(c, [&](Json& o) -> Refusal {
      o["promotionCode"] = kPromotionCode;
      // The list is replaced, not extended, so sending the code twice still takes 5.00 off once.
      // Pricing caps discounts and promotions together at the subtotal: with 4.00 left, only 4.00
      // comes off.
      o["promotionList"] = Json::array({{{"name", "Save 5"}, {"promotionCode", kPromotionCode}, {"amount", 5.0}}});
      return std::nullopt;
    });
  });
  // Has the same effect as posting an empty code, and succeeds even if no promotion was set.
  routes.add("DELETE", "/v2/promotion", [](const RouteContext& c) {
    return onCurrent(c, [](Json& o) -> Refusal {
      o["promotionCode"] = nullptr;
      o["promotionList"] = Json::array();
      return std::nullopt;
    });
  });
}
