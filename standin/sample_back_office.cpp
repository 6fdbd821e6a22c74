/*
 * Fills a store with a sample business day, built around local midnight of the given time. Orders
 * are made as JSON, priced by the order store's own recompute and only then paid, because the
 * tenders depend on the total. They are stored by id, and some receive group or void fields
 * afterwards through the pointer that storing returns. Terminals, payouts and the start of the day
 * go into tables of their own, while categories, shift slots and branch tenders are set inside the
 * store data, which is created first if there is none.
 */
#include "standin/sample_back_office.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/math_utils.h"
#include "standin/routes/order_store.h"
#include "standin/sample_store_data.h"

namespace kelth::standin {

namespace {

// A fixed amount is taken as it stands, so it may fall short of the total or exceed it; that is
// how the open order and the one with change come about.
struct Tender {
  const char* type;
  double amount;  // < 0: an even part of what is due
};

// An order of the order store as the server keeps it: one line at the
// sample price, priced by the store's taxes, tipped and paid by `tenders`.
Json order(LocalStore& store, const char* id, const char* number, const char* server, const char* type,
           const char* status, const std::vector<Tender>& tenders, const char* table, const char* terminal,
           const DateTime& at, double subtotal, double tip, int guests = 2) {
  // The payment fields start out empty because the total is not known yet. An empty table name is
  // stored as null, as for orders without a table.
  Json o = {{"id", id},
            {"orderNumber", number},
            {"serverName", server},
            {"orderType", type},
            {"orderStatus", status},
            {"tableName", *table ? Json(table) : Json()},
            {"terminal", terminal},
            {"created", at.toIso()},
            {"createdTimeForDisplay", at.toIso()},
            {"numOfGuest", guests},
            {"tipsAmount", tip},
            {"paidAmount", 0.0},
            {"note", ""},
            {"paymentList", Json::array()}};
  // A combined check keeps its seat but has no lines on it.
  const bool empty = std::string(status) == "combined";
  Json line = {{"id", std::string(id) + "-1"}, {"menuItemID", 1003}, {"menuItemName", "Chef's plate"},
               {"quantity", 1}, {"price", subtotal}, {"sendStatus", "sent"}, {"sendTime", at.toIso()}};
  o["seatList"] = Json::array({{{"seat", 1}, {"name", nullptr},
                                {"detailsList", empty ? Json::array() : Json::array({line})}}});
  // Has to come before the tenders: it sets the totalAmount that is read next.
  orders::recompute(o, store);
  const auto total = MathUtils::toCents(o["totalAmount"].get<double>());
  std::int64_t rest = total;
  std::int64_t even = 0;
  // Counts the tenders that take a share, so the loop below can tell which is the last of them.
  for (const auto& t : tenders) even += t.amount < 0;
  for (const auto& t : tenders) {
    // Shares are cut to whole cents and the last one takes the rest, so no cent is lost: a total
    // of 10.01 over two even tenders gives 1001 / 2 = 500 cents, then 501. The division is by the
    // number of all tenders, fixed ones included. A lone even tender pays the whole total.
    const std::int64_t cents = t.amount < 0 ? (--even == 0 ? rest : total / std::int64_t(tenders.size()))
                                            : MathUtils::toCents(t.amount);
    rest -= cents;
    // Payment is placed 40 minutes after the order was made.
    o["paymentList"].push_back({{"paymentType", t.type}, {"paidAmount", MathUtils::fromCents(cents)},
                                {"paymentTime", at.addSeconds(40 * 60).toIso()}});
  }
  std::int64_t paid = 0;
  for (const auto& p : o["paymentList"]) paid += MathUtils::toCents(p["paidAmount"].get<double>());
  o["paidAmount"] = MathUtils::fromCents(paid);
  // At most one of balance and change is above zero. A total of 20.00 paid with 5.00 leaves a
  // balance of 15.00 and no change; paid with 30.00 it leaves no balance and 10.00 change.
  o["balanceAmount"] = MathUtils::fromCents(std::max<std::int64_t>(total - paid, 0));
  o["changeAmount"] = MathUtils::fromCents(std::max<std::int64_t>(paid - total, 0));
  return o;
}

// Payout times are stored in UTC, unlike those of the orders above, which are written as given. A
// deleted payout stays in the list with its flag set and names who changed it.
Json payout(const char* id, const char* by, const DateTime& at, const char* type, const char* category, const char* to,
            double amount, bool deleted) {
  return Json{{"id", id},           {"payoutBy", by},        {"payoutTime", at.toUtc().toIso()},
              {"paymentType", type}, {"payoutCategory", category}, {"description", nullptr},
              {"payoutTo", to},     {"amount", amount},      {"modifiedBy", deleted ? Json("Mia") : Json()},
              {"terminal", "Till 1"}, {"isDeleted", deleted}, {"lastModified", at.toUtc().toIso()}};
}

}  // namespace

// Running it again replaces orders with the same ids and the tables it assigns, but leaves other
// orders alone.
void seedBackOffice(LocalStore& store, const DateTime& now) {
  const DateTime today = now.toLocal().date();
  // Counts from midnight and not from the current hour, so early in the day some orders and
  // payouts lie ahead of `now`. For example, 11:40 is 11 * 3600 + 40 * 60 = 42000 seconds after
  // midnight.
  const auto at = [&](int daysBack, int hour, int minute) {
    return today.addDays(-daysBack).addSeconds(std::int64_t(hour) * 3600 + std::int64_t(minute) * 60);
  };

  Json& orders = orders::tableOf(store, "orders");
  // The id is copied out before the order is moved into the table. The returned pointer is to the
  // stored order, so fields added through it reach the store.
  const auto put = [&](Json o) {
    const std::string id = o["id"];
    orders[id] = std::move(o);
    return &orders[id];
  };
  put(order(store, "ord-10", "10", "Leo", "to go", "paid", {{"credit", -1}}, "", "till-8", at(0, 11, 40), 18.5, 2.0));
  put(order(store, "ord-9", "9", "Mia", "stay", "paid", {{"cash", -1}}, "T4", "till-7", at(0, 11, 20), 42.0, 6.0));
  // A check split three ways, each part paid its own way.
  const char* parts[] = {"cash", "credit", "gift card"};
  // The three checks share the number 57 and one group id, and are numbered 1 to 3. Each is priced
  // as an order of its own at 30.00, so the summary shows one row with a subtotal of 90.00.
  for (int i = 0; i < 3; ++i) {
    const std::string partId = "ord-57-" + std::to_string(i + 1);
    Json* part = put(order(store, partId.c_str(), "57", "Mia", "stay", "paid", {{parts[i], -1}}, "T7", "till-7",
                           at(0, 12, 15), 30.0, 3.0));
    (*part)["orderGroupID"] = "ord-57";
    (*part)["orderGroupParent"] = "57";
    (*part)["orderGroupSequenceNumber"] = i + 1;
    (*part)["sequenceNumber"] = i + 1;
  }
  // Has no tenders, and the close-out counts it only among the voids.
  Json* voided = put(order(store, "ord-12", "12", "Ana", "delivery", "void", {}, "", "till-8", at(0, 12, 40), 25.0, 0.0, 1));
  (*voided)["voidedByName"] = "Mia";
  (*voided)["voidReason"] = "Customer left";
  // Carries no group id; the summary shows it as a row of its own and the close-out leaves it out.
  put(order(store, "ord-14", "14", "Leo", "stay", "combined", {}, "T2", "bar-1", at(0, 13, 5), 12.0, 0.0));
  put(order(store, "ord-15", "15", "Ana", "pickup", "paid", {{"cash", -1}, {"credit", -1}}, "", "bar-1", at(0, 13, 30),
            33.0, 3.0));
  // The 5.00 in cash covers only part of the check, so an amount stays due and the order is open.
  put(order(store, "ord-16", "16", "Leo", "bar", "open", {{"cash", 5.0}}, "", "bar-1", at(0, 14, 10), 21.0, 0.0));
  // Paid with a card worth more than the check: the change stays on the card.
  put(order(store, "ord-18", "18", "Mia", "stay", "paid", {{"gift card", 30.0}}, "T1", "till-7", at(0, 14, 45), 15.0,
            0.0, 1));

  // The business day began at midnight.
  store.table("lastCloseoutTime") = today.toUtc().toIso();

  // The computer names are the ones the orders carry in "terminal"; the reports use this list to
  // show the names beside them.
  store.table("terminals") = Json::array({Json{{"computerName", "till-7"}, {"terminalName", "Till 1"}},
                                          Json{{"computerName", "till-8"}, {"terminalName", "Till 2"}},
                                          Json{{"computerName", "bar-1"}, {"terminalName", "Bar"}}});

  // The payouts lie three days back, one day back and today, so a date range can leave some out;
  // one of today's is marked deleted.
  store.table("payouts") = Json::array({
      payout("payout-1", "Mia", at(3, 10, 5), "cash", "Supplies", "Market", 42.0, false),
      payout("payout-2", "Leo", at(1, 16, 30), "credit", "Repairs", "Plumber", 120.0, false),
      payout("payout-3", "Mia", at(0, 9, 15), "cash", "Tips", "waiters", 60.0, false),
      payout("payout-4", "Ana", at(0, 10, 45), "cash", "Supplies", "Bakery", 18.5, true),
      payout("payout-5", "Mia", at(0, 13, 20), "voucher", "Delivery", "Courier", 25.0, false),
  });

  Json& data = store.table("data");
  // Store data already present is kept, and only the three keys assigned below are replaced.
  if (data.is_null()) data = sampleStoreData();
  // Supplies appears twice, under ids 1 and 4, so a category's name alone does not identify it.
  data["payoutCategories"] = Json::array({Json{{"id", 1}, {"name", "Supplies"}}, Json{{"id", 2}, {"name", "Tips"}},
                                          Json{{"id", 3}, {"name", "Repairs"}}, Json{{"id", 4}, {"name", "Supplies"}},
                                          Json{{"id", 5}, {"name", "Delivery"}}});
  // The slots hold full date-times of the sample's day and not bare hours.
  data["shiftSlots"] = Json::array({Json{{"id", 1}, {"name", "Lunch"}, {"start", at(0, 11, 0).toIso()},
                                         {"end", at(0, 14, 0).toIso()}},
                                    Json{{"id", 2}, {"name", "Dinner"}, {"start", at(0, 17, 0).toIso()},
                                         {"end", at(0, 22, 0).toIso()}}});
  // The back office's own short list of branch tenders (the demo store keeps
  // every tender of the store data, see LocalStore::sample).
  data["paymentTypesBranch"] = Json::array({Json{{"name", "Credit Card"}, {"typeID", 3}, {"index", 1}},
                                            Json{{"name", "Gift Card"}, {"typeID", 5}, {"index", 2}},
                                            Json{{"name", "Account"}, {"typeID", 10}, {"index", 3}},
                                            Json{{"name", "EBT"}, {"typeID", 12}, {"index", 4}}});
}

}  // namespace kelth::standin
