/*
 * Builds thirteen demo orders from a table of short sample rows and puts them in the store's
 * orders table, keyed by order id. Each row passes through orderOf, which gives every order the
 * same two dishes and derives the amounts, payment and optional fields from the row's status and
 * pointers. Times are counted back from the given moment, so the sample stays recent whenever it
 * is seeded. Afterwards the last close-out time is moved back if needed, so that it lies at least
 * twelve hours before that moment.
 */
#include "standin/sample_order_lists.h"

#include <cmath>
#include <string>

namespace kelth::standin {

namespace {

// The unit price is derived from the line's subtotal, so quantity must not be zero: 15.0 for 2
// gives 7.5. Modifiers and discounts start empty and are not counted in the subtotal given here.
Json line(const char* id, int item, int quantity, double subtotal) {
  return {{"id", id},
          {"menuItemID", item},
          {"quantity", quantity},
          {"subtotalAmount", subtotal},
          {"price", subtotal / quantity},
          {"sendStatus", "sent"},
          {"modifierList", Json::array()},
          {"specialRequestList", Json::array()},
          {"comboDetailsList", Json::array()},
          {"discountList", Json::array()},
          {"promotionList", Json::array()}};
}

// One row of the sample table, filled by position, so the order of the fields matters. A null
// pointer means the order lacks that value.
struct Sample {
  const char* id;
  const char* number;
  const char* type;
  const char* status;
  int hoursAgo;
  const char* table = nullptr;
  const char* platform = nullptr;
  const char* customer = nullptr;
  const char* phone = nullptr;
  const char* address = nullptr;
  const char* customerId = nullptr;
  const char* group = nullptr;
  // Read only when group is set.
  int groupSequence = 0;
};

// Status drives the money: a paid order has its whole total paid and no balance, a combined one
// has zero tax and total, and the others owe the full total. The order number must start with
// digits, because std::stoi throws otherwise.
Json orderOf(const Sample& s, const DateTime& now) {
  const std::string created = now.addSeconds(-std::int64_t(s.hoursAgo) * 3600).toIso();
  // Line ids carry the order id, as in ol-101-soup, so the same dish has a different id in each
  // order.
  Json soup = line((std::string(s.id) + "-soup").c_str(), 1003, 1, 12.95);
  soup["modifierList"] = Json::array({{{"id", "m-beef"}, {"modifierItemID", 212}, {"modifierGroupID", 201},
                                       {"quantity", 1}, {"subtotalAmount", 3.0},
                                       {"specialRequestList", Json::array({{{"id", "sr-m"}, {"prefix", "Less"},
                                                                            {"requestID", 231}, {"quantity", 1},
                                                                            {"price", 0}}})}}});
  soup["specialRequestList"] = Json::array({{{"id", "sr-1"}, {"prefix", "No"}, {"requestID", 232}, {"quantity", 1}, {"price", 0}}});
  Json dumplings = line((std::string(s.id) + "-dumplings").c_str(), 1002, 2, 15.0);
  dumplings["discountList"] = Json::array({{{"name", "Happy hour"}, {"amount", 1.5}}});
  // Soup, its beef modifier, two dumplings and the happy-hour discount make 29.45. These figures
  // repeat the ones set on the lines above and must change with them.
  const double subtotal = 12.95 + 3.0 + 15.0 - 1.5;
  const bool empty = std::string(s.status) == "combined";
  // Rounds to whole cents: 29.45 * 8.75 is 257.6875, rounded to 258, so the tax is 2.58 and the
  // total 32.03.
  const double tax = empty ? 0.0 : double(std::llround(subtotal * 8.75)) / 100;
  const double total = empty ? 0.0 : subtotal + tax;
  Json o = {{"id", s.id},
            {"orderNumber", s.number},
            {"numOfGuest", 2},
            {"orderType", s.type},
            {"orderStatus", s.status},
            {"serverName", "Mia"},
            {"terminal", "till-7"},
            {"note", ""},
            {"sequenceNumber", std::stoi(s.number)},
            {"subtotalAmount", subtotal},
            {"totalTaxAmount", tax},
            {"taxList", Json::array({{{"name", "Sales Tax"}, {"amount", tax}}})},
            {"totalAmount", total},
            {"paidAmount", std::string(s.status) == "paid" ? total : 0.0},
            {"balanceAmount", std::string(s.status) == "paid" ? 0.0 : total},
            {"created", created},
            {"createdTimeForDisplay", created},
            {"origin", s.platform ? "Online Order" : "POS"},
            {"printCount", std::string(s.status) == "open" ? 0 : 1},
            {"paymentList", Json::array()}};
  if (s.table) o["tableName"] = s.table;
  if (s.platform) o["originPlatform"] = s.platform;
  // Name, phone and address are present on every order, empty when unknown, while table, platform
  // and customer id are left out altogether.
  o["customerName"] = s.customer ? s.customer : "";
  o["customerPhone"] = s.phone ? s.phone : "";
  o["customerAddress"] = s.address ? s.address : "";
  if (s.customerId) o["customerID"] = s.customerId;
  // The group is named by the first order's number, not its id: 108 and 109 both carry group 108,
  // with sequence 1 and 2.
  if (s.group) {
    o["orderGroupID"] = s.group;
    o["orderGroupParent"] = s.group;
    o["orderGroupSequenceNumber"] = s.groupSequence;
  }
  if (std::string(s.status) == "paid")
    o["paymentList"] = Json::array({{{"paymentType", "cash"}, {"paidAmount", total}}});
  o["seatList"] = Json::array({{{"seat", 1}, {"detailsList", Json::array({soup, dumplings})}}});
  return o;
}

}  // namespace

void seedOrderLists(LocalStore& store, const DateTime& now) {
  const Sample samples[] = {
      {"ol-101", "101", "stay", "open", 1, "12"},
      {"ol-102", "102", "stay", "paid", 2},
      {"ol-103", "103", "to go", "open", 2, nullptr, nullptr, "Ava Chen", "(555) 123-4567", nullptr, kSampleHistoryCustomerId},
      {"ol-104", "104", "delivery", "open", 3, nullptr, "DOORDASH", "Leo Park", "(555) 987-1100", "4417 8th Avenue"},
      {"ol-105", "105", "pickup", "paid", 4, nullptr, "UBER_EATS", "Noor Haddad", "(555) 222-3300"},
      {"ol-106", "106", "pickup", "void", 5, nullptr, nullptr, "Ava Chen", "(555) 123-4567", nullptr, kSampleHistoryCustomerId},
      {"ol-107", "107", "stay", "combined", 6, "7"},
      {"ol-108", "108", "stay", "paid", 7, "9", nullptr, nullptr, nullptr, nullptr, nullptr, "108", 1},
      {"ol-109", "109", "stay", "paid", 7, "9", nullptr, nullptr, nullptr, nullptr, nullptr, "108", 2},
      {"ol-110", "110", "delivery", "paid", 26, nullptr, "KELTHPOS", "Ava Chen", "(555) 123-4567", "12 Harbour Road", kSampleHistoryCustomerId},
      {"ol-111", "111", "to go", "paid", 50, nullptr, "GRUBHUB", "Sam Ortiz", "(555) 404-0042"},
      {"ol-112", "112", "bar", "open", 75},
      {"ol-113", "113", "pickup", "paid", 100, nullptr, nullptr, "Ava Chen", "(555) 123-4567", nullptr, kSampleHistoryCustomerId},
  };
  Json& orders = store.table("orders");
  // An existing object is kept, so orders with other ids survive and those with the same id are
  // replaced.
  if (!orders.is_object()) orders = Json::object();
  for (const Sample& s : samples) orders[s.id] = orderOf(s, now);
  // The business day began this morning, or earlier when the store says so.
  const DateTime dayStart = now.addSeconds(-12 * 3600);
  const Json& last = store.table("lastCloseoutTime");
  const auto earlier = last.is_string() ? DateTime::parseIso(last.get<std::string>()) : std::nullopt;
  // A missing or unreadable time is replaced too. With the twelve-hour mark, orders up to 7 hours
  // old fall after the close-out and those from 26 hours on before it, unless the store already
  // held an earlier time.
  if (!earlier || dayStart < *earlier) store.table("lastCloseoutTime") = dayStart.toUtc().toIso();
}

}  // namespace kelth::standin
