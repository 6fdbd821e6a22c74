// Reports of the back office, computed from the order store: the summary
// lists the orders made in the asked time, a split group as one row over its
// checks; the close-out adds up the day's orders and tenders. Tables:
// "lastCloseoutTime" (ISO text; the first order's time when none is recorded) and
// "closeoutCount" (close-outs recorded).

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/math_utils.h"
#include "standin/route_table.h"
#include "standin/routes/order_store.h"

using kelth::MathUtils;
namespace ord = kelth::standin::orders;

using kelth::DateTime;
using kelth::Json;
using kelth::standin::RouteContext;
using kelth::standin::StandinReply;

namespace {

// An absent parameter becomes null in the report, while one sent with no text stays an empty
// string.
Json optionalQuery(const RouteContext& c, const char* key) {
  const auto value = c.request.queryValue(key);
  return value ? Json(*value) : Json();
}

// Looks up the name shown for the terminal with this computerName, so "till-7" can become "Till
// 1". An unlisted id that is text stands for itself, and any other id gives an empty string.
std::string terminalName(kelth::standin::LocalStore& store, const Json& id) {
  const Json& terminals = store.table("terminals");
  if (terminals.is_array())
    for (const auto& t : terminals)
      if (t.value("computerName", Json()) == id) return t.value("terminalName", "");
  return id.is_string() ? id.get<std::string>() : "";
}

// Turns one stored order into a flat summary row; keys the order lacks become null, 0 or an empty
// string. The payments list has one entry per payment, so a type used twice appears twice here,
// unlike in groupRow. "orders" is null for a single order, and groupRow puts the checks there.
Json rowOf(kelth::standin::LocalStore& store, const Json& o) {
  Json payments = Json::array();
  for (const auto& p : o.value("paymentList", Json::array())) payments.push_back(p.value("paymentType", ""));
  return {{"id", o.value("id", Json())},
          {"orderNumber", o.value("orderNumber", Json())},
          {"server", o.value("serverName", Json())},
          {"orderType", o.value("orderType", Json())},
          {"orderStatus", o.value("orderStatus", Json())},
          {"payments", payments},
          {"tableName", o.value("tableName", Json())},
          {"terminal", terminalName(store, o.value("terminal", Json()))},
          {"orderTime", o.value("created", Json())},
          {"subtotal", o.value("subtotalAmount", 0.0)},
          {"tax", o.value("totalTaxAmount", 0.0)},
          {"tip", o.value("tipsAmount", 0.0)},
          {"discount", o.value("totalDiscountAmount", 0.0)},
          {"total", o.value("totalAmount", 0.0)},
          {"paid", o.value("paidAmount", 0.0)},
          {"amountDue", o.value("balanceAmount", 0.0)},
          {"guestNum", o.value("numOfGuest", Json())},
          {"orders", nullptr}};
}

// The group's row: its checks' sums, paid by every tender of them.
Json groupRow(kelth::standin::LocalStore& store, const Json& groupId, std::vector<const Json*> checks) {
  // A check without a sequence number counts as 0 and goes first; the stable sort leaves equal
  // numbers in the order they came.
  std::stable_sort(checks.begin(), checks.end(), [](const Json* a, const Json* b) {
    return a->value("orderGroupSequenceNumber", std::int64_t(0)) < b->value("orderGroupSequenceNumber", std::int64_t(0));
  });
  std::vector<Json> parts;
  for (const Json* check : checks) parts.push_back(rowOf(store, *check));
  // Needs at least one check, which the summary route ensures by creating a group only when it
  // adds an order to it. What is not replaced below, such as server, table, terminal, time and
  // guest number, is the first check's.
  Json row = parts.front();
  row["id"] = groupId;
  Json payments = Json::array();
  // The sums are made in whole cents so that adding doubles leaves no stray fractions: three
  // checks of 30.00 give 3000 + 3000 + 3000 = 9000 cents, back as 90.00.
  for (const char* key : {"subtotal", "tax", "tip", "discount", "total", "paid", "amountDue"}) {
    std::int64_t sum = 0;
    for (const auto& p : parts) sum += MathUtils::toCents(p.value(key, 0.0));
    row[key] = MathUtils::fromCents(sum);
  }
  bool allPaid = true;
  for (const auto& p : parts) {
    // Each type is listed once, in the order the sorted checks first use it.
    for (const auto& t : p["payments"])
      if (std::find(payments.begin(), payments.end(), t) == payments.end()) payments.push_back(t);
    // A single check with another status, void included, makes the group "open".
    allPaid = allPaid && p.value("orderStatus", "") == "paid";
  }
  row["payments"] = payments;
  row["orderStatus"] = allPaid ? "paid" : "open";
  // The row was copied from the first part before this, so it can still take its own "orders"
  // below, while the nested checks carry none.
  for (auto& p : parts) p.erase("orders");
  row["orders"] = Json(parts);
  return row;
}

// The orders made from `from` to before `to`.
std::vector<const Json*> ordersBetween(kelth::standin::LocalStore& store, const DateTime& from, const DateTime& to) {
  // The pointers lead into the store's orders table and hold only while those orders stay in
  // place. Both callers just read them within the same request.
  std::vector<const Json*> list;
  for (const auto& [id, o] : ord::tableOf(store, "orders").items())
    if (ord::madeBetween(o, from, to)) list.push_back(&o);
  return list;
}

// With no close-out recorded yet the period began with the first order the
// store holds (now, when it holds none); fixed from the first asking on.
Json& lastCloseout(kelth::standin::LocalStore& store) {
  // The table itself is returned by reference, so the POST route can record a new time by
  // assigning to the result.
  Json& time = store.table("lastCloseoutTime");
  if (time.is_string()) return time;
  std::optional<DateTime> first;
  // Searches for the earliest time, passing over orders for which madeAt gives none.
  for (const auto& [id, o] : ord::tableOf(store, "orders").items())
    if (const auto at = ord::madeAt(o); at && (!first || *at < *first)) first = at;
  // Written into the table as UTC, so even a GET can change the store, and an older order added
  // later no longer moves the start.
  time = first.value_or(DateTime::nowUtc()).toUtc().toIso();
  return time;
}

}  // namespace

KELTH_STANDIN_ROUTES(report) {
  routes.add("GET", "/api/report/summary/orders", [](const RouteContext& c) {
    // If either end yields no time, the request stops with 400 before any order is read.
    const auto from = ord::timeOf(c.request.queryValue("start_time").value_or(""));
    const auto to = ord::timeOf(c.request.queryValue("end_time").value_or(""));
    if (!from || !to) return StandinReply::text("start_time and end_time are required date-times", 400);
    Json rows = Json::array();
    // The map keeps the groups sorted by id. Their rows are added after the loop, so they follow
    // the single orders instead of being mixed in by time.
    std::map<std::string, std::vector<const Json*>> groups;
    for (const Json* o : ordersBetween(c.store, *from, *to)) {
      const Json group = o->value("orderGroupID", Json());
      // A check combined into another is a row of its own.
      if (group.is_string() && o->value("orderStatus", "") != "combined") groups[group.get<std::string>()].push_back(o);
      else rows.push_back(rowOf(c.store, *o));
    }
    // The list is moved because groupRow takes it by value to sort it, and it is not needed here
    // again.
    for (auto& [group, parts] : groups) rows.push_back(groupRow(c.store, group, std::move(parts)));
    return StandinReply::json(rows);
  });

  // The report's shape is the server's own: what it covers and the sums.
  routes.add("GET", "/api/report/closeout", [](const RouteContext& c) {
    // The keys are checked in this order and the first bad one is named in the reply. Passing the
    // loop is what lets the code below dereference the three values without testing them again.
    for (const char* key : {"start", "end", "closeout_by"}) {
      const auto value = c.request.queryValue(key);
      if (!value || value->empty()) return StandinReply::text(std::string(key) + " is required", 400);
      if (std::string(key) != "closeout_by" && !DateTime::parseIso(*value))
        return StandinReply::text(std::string(key) + " is not a date-time", 400);
    }
    Json report = Json::object();
    report["start"] = *c.request.queryValue("start");
    report["end"] = *c.request.queryValue("end");
    report["closeoutBy"] = *c.request.queryValue("closeout_by");
    report["staff"] = optionalQuery(c, "closeout_for_staff");
    report["terminal"] = optionalQuery(c, "closeout_for_terminal");
    // Until a close-out is recorded the table holds no number, and the report gives 0.
    report["closeouts"] = c.store.table("closeoutCount").is_number() ? c.store.table("closeoutCount") : Json(0);
    // The sales of the orders made in the time (of the staff member or the
    // terminal asked for), and their tenders by type.
    const auto staff = c.request.queryValue("closeout_for_staff");
    const auto terminal = c.request.queryValue("closeout_for_terminal");
    std::int64_t orders = 0, guests = 0, voids = 0, voided = 0, subtotal = 0, discount = 0, tax = 0, tips = 0,
                 total = 0, paid = 0;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> tenders;  // count, cents
    for (const Json* o : ordersBetween(c.store, *ord::timeOf(report["start"]), *ord::timeOf(report["end"]))) {
      if (staff && !staff->empty() && o->value("serverName", "") != *staff) continue;
      // The terminal may be asked for by its stored id or by its shown name, so "till-7" and "Till
      // 1" select the same orders.
      if (terminal && !terminal->empty() && o->value("terminal", "") != *terminal &&
          terminalName(c.store, o->value("terminal", Json())) != *terminal)
        continue;
      const std::string status = o->value("orderStatus", "");
      const auto cents = [&](const char* key) { return MathUtils::toCents(o->value(key, 0.0)); };
      // A combined check adds nothing to the report, not even to the order count.
      if (status == "combined") continue;
      // Void orders only feed their own count and amount; leaving the loop here keeps their
      // payments out of the tenders too.
      if (status == "void") {
        ++voids;
        voided += cents("totalAmount");
        continue;
      }
      ++orders;
      guests += o->value("numOfGuest", std::int64_t(0));
      subtotal += cents("subtotalAmount");
      discount += cents("totalDiscountAmount");
      tax += cents("totalTaxAmount");
      tips += cents("tipsAmount");
      total += cents("totalAmount");
      // The tenders are counted as what they left: the change goes back out
      // of the cash, or stays on the card that paid more than was due.
      const Json list = o->value("paymentList", Json::array());
      // Runs parallel to list, index by index, so the type of each kept amount can be looked up
      // below.
      std::vector<std::int64_t> kept;
      for (const auto& t : list) kept.push_back(MathUtils::toCents(t.value("paidAmount", 0.0)));
      std::int64_t change = cents("changeAmount");
      // The first pass takes the change from cash, the second takes what is left from the other
      // types, each from the last payment backwards. With cash 10.00, credit 10.00 and 2.00
      // change, cash keeps 8.00 and credit 10.00; with 12.00 change, cash drops to 0 and credit to
      // 8.00.
      for (const bool cash : {true, false})
        for (std::size_t i = kept.size(); i-- > 0 && change > 0;) {
          if ((list[i].value("paymentType", "") == "cash") != cash) continue;
          // Takes no more than the tender holds; the remainder goes on to the next one.
          const std::int64_t back = std::min(change, kept[i]);
          kept[i] -= back;
          change -= back;
        }
      for (std::size_t i = 0; i < kept.size(); ++i) {
        // A type seen for the first time starts at zero count and zero cents. A payment used up
        // entirely by change still counts as one.
        auto& [count, amount] = tenders[list[i].value("paymentType", "")];
        ++count;
        amount += kept[i];
        paid += kept[i];
      }
    }
    const auto money = [](std::int64_t cents) { return MathUtils::fromCents(cents); };
    report["orderCount"] = orders;
    report["guestCount"] = guests;
    report["voidCount"] = voids;
    report["voidAmount"] = money(voided);
    // The stored subtotal is treated as already reduced by the discount, so the discount is added
    // back: 90.00 with 10.00 off reports 100.00 gross and 90.00 net.
    report["grossSales"] = money(subtotal + discount);
    report["discountAmount"] = money(discount);
    report["netSales"] = money(subtotal);
    report["taxAmount"] = money(tax);
    report["tipsAmount"] = money(tips);
    report["totalAmount"] = money(total);
    report["paidAmount"] = money(paid);
    Json payments = Json::array();
    // The map hands the types over in alphabetical order.
    for (const auto& [type, sum] : tenders)
      payments.push_back({{"paymentType", type}, {"count", sum.first}, {"amount", money(sum.second)}});
    report["payments"] = std::move(payments);
    return StandinReply::json(report);
  });

  routes.add("GET", "/api/report/last-closeout-time",
             [](const RouteContext& c) { return StandinReply::json(lastCloseout(c.store)); });

  routes.add("POST", "/api/report/last-closeout-time", [](const RouteContext& c) {
    // Replaces the recorded time, including one that lastCloseout may have just worked out from
    // the orders.
    lastCloseout(c.store) = DateTime::nowUtc().toIso();
    Json& count = c.store.table("closeoutCount");
    // The first close-out finds no number and records 1.
    count = (count.is_number() ? count.get<int>() : 0) + 1;
    return StandinReply::empty(200);
  });
}
