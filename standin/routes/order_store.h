#pragma once

// The orders the order routes keep, shared by the line, header, list and
// split routes: order JSON in the "orders" table by id, and in
// "currentOrders" each terminal's "pos_id" mapped to its current order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "standin/route_table.h"

namespace kelth::standin::orders {

using Refusal = std::optional<StandinReply>;

Json& tableOf(LocalStore& store, const char* name);
std::string nextId(LocalStore& store, const char* prefix);
std::optional<Json> jsonBody(const RouteContext& c);
std::string terminalOf(const RouteContext& c);
Json* findOrder(LocalStore& store, const std::string& id);
Json* currentOrder(const RouteContext& c);
void makeCurrent(const RouteContext& c, const std::string& orderId);
StandinReply noCurrentOrder();
StandinReply orderNotFound();
// A query number, `fallback` when it is missing or not a number.
double number(const std::optional<std::string>& text, double fallback);
// A time as the terminal sends it: ISO, or with a blank for the "T".
std::optional<DateTime> timeOf(std::string text);
// When the order was made; none when it carries no readable time.
std::optional<DateTime> madeAt(const Json& order);
// Whether the order was made from `from` to before `to`.
bool madeBetween(const Json& order, const DateTime& from, const DateTime& to);
using Cents = std::int64_t;

// A split check's share of a line or of the whole order: the part between
// two bounds of it, the bounds kept as "splitStart" and "splitRatio" (the
// width). Cutting every amount at the same bounds makes the shares of a
// group add up to the whole to the cent.
struct Split {
  double start = 0;
  double ratio = 1;
  bool any = false;
};
Split splitOf(const Json& owner);
void setSplit(Json& owner, const Split& split);
Cents partOf(Cents amount, const Split& split);

// Prices the lines and the order from the store data: subtotals,
// discounts, taxes, total and balance (order_pricing.cpp).
void recompute(Json& order, LocalStore& store);
Json* findLine(Json& order, const std::string& lineId);
// The seat of that number, added in number order when missing.
Json& seatOf(Json& order, std::int64_t seatNumber);
// The store data the stand-in serves (the sample store until a test sets one).
const Json& storeData(LocalStore& store);
// The menu price of an item of the store data, 0 when it has none.
double menuPrice(LocalStore& store, std::int64_t itemId);
// A changed line is unsent again.
void modified(Json& line);
void removeLine(Json& order, const std::string& lineId);
bool unsent(const Json& line);
// A new line given a delay whose time has not come: the whole-order sends
// leave it for the server to send at its time. (The stand-in keeps no clock
// of its own: the first send after that time takes it.)
bool waitingForItsTime(const Json& line, const DateTime& now);

// Moves the lines and tenders of `other` into `into`. A line both hold (one
// line shared by the checks of a split) is kept once with the two shares
// joined; an order share likewise, so the whole group joins back into the
// order it was split from.
void absorb(Json& into, const Json& other);
// The orders `others` join `into` and are closed as "combined"; a whole
// split group joined back leaves the group.
void combineInto(LocalStore& store, Json& into, const std::vector<std::string>& others);
// Folds the one-unit copies of a line back into it.
void foldUnmerged(Json& order);

// Changes the current order in place and answers it.
template <class Change>
StandinReply onCurrent(const RouteContext& c, Change change) {
  Json* order = currentOrder(c);
  if (!order) return noCurrentOrder();
  if (auto refusal = change(*order)) return *refusal;
  recompute(*order, c.store);
  return StandinReply::json(*order);
}

// Answers the current order after `change` worked on each listed line.
template <class Change>
StandinReply onListedLines(const RouteContext& c, const char* idKey, Change change) {
  const auto parsed = jsonBody(c);
  if (!parsed || !parsed->is_array()) return StandinReply::text("Body is not a list", 400);
  return onCurrent(c, [&](Json& o) -> Refusal {
    for (const auto& item : *parsed) {
      if (!item.is_object() || !item.value(idKey, Json()).is_string())
        return StandinReply::text(std::string("Each item needs ") + idKey, 400);
      if (auto refusal = change(o, item)) return refusal;
    }
    return std::nullopt;
  });
}

// Marks the unsent lines that `pick` chooses as sent.
template <class Pick>
void markSent(Json& order, Pick pick) {
  const std::string now = DateTime::nowLocal().toIso();
  for (auto& seat : order["seatList"]) {
    for (auto& line : seat["detailsList"]) {
      if (unsent(line) && pick(line)) {
        line["sendStatus"] = "sent";
        line["sendTime"] = now;
      }
    }
  }
}

}  // namespace kelth::standin::orders
