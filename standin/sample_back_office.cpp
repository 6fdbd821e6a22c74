#include "standin/sample_back_office.h"

#include "standin/sample_store_data.h"

namespace kelth::standin {

namespace {

Json order(const char* number, const char* server, const char* type, const char* status, Json payments,
           const char* table, const char* terminal, const DateTime& at, double subtotal, double tip, double paid,
           const char* id, int guests = 2) {
  const double tax = double(std::int64_t(subtotal * 8.0 + 0.5)) / 100.0;
  const double total = subtotal + tax + tip;
  return Json{{"orderNumber", number}, {"server", server},    {"orderType", type},
              {"orderStatus", status}, {"payments", std::move(payments)}, {"tableName", table},
              {"terminal", terminal},  {"orderTime", at.toUtc().toIso()},  {"subtotal", subtotal},
              {"tax", tax},            {"tip", tip},          {"discount", 0.0},
              {"total", total},        {"paid", paid < 0 ? total : paid}, {"amountDue", paid < 0 ? 0.0 : total - paid},
              {"orders", nullptr},     {"guestNum", guests},  {"id", id}};
}

Json payout(const char* id, const char* by, const DateTime& at, const char* type, const char* category, const char* to,
            double amount, bool deleted) {
  return Json{{"id", id},           {"payoutBy", by},        {"payoutTime", at.toUtc().toIso()},
              {"paymentType", type}, {"payoutCategory", category}, {"description", nullptr},
              {"payoutTo", to},     {"amount", amount},      {"modifiedBy", deleted ? Json("Mia") : Json()},
              {"terminal", "Till 1"}, {"isDeleted", deleted}, {"lastModified", at.toUtc().toIso()}};
}

}  // namespace

void seedBackOffice(LocalStore& store, const DateTime& now) {
  const DateTime today = now.toLocal().date();
  const auto at = [&](int daysBack, int hour, int minute) {
    return today.addDays(-daysBack).addSeconds(std::int64_t(hour) * 3600 + std::int64_t(minute) * 60);
  };

  Json rows = Json::array();
  rows.push_back(order("10", "Leo", "to go", "paid", Json::array({"credit"}), "", "Till 2", at(0, 11, 40), 18.5, 2.0,
                       -1, "ord-10"));
  rows.push_back(order("9", "Mia", "stay", "paid", Json::array({"cash"}), "T4", "Till 1", at(0, 11, 20), 42.0, 6.0, -1,
                       "ord-9"));
  Json split = order("57", "Mia", "stay", "paid", Json::array({"cash", "credit"}), "T7", "Till 1", at(0, 12, 15), 90.0,
                     9.0, -1, "ord-57");
  split["orders"] = Json::array({order("57", "Mia", "stay", "paid", Json::array({"cash"}), "T7", "Till 1",
                                       at(0, 12, 15), 30.0, 3.0, -1, "ord-57-1"),
                                 order("57", "Mia", "stay", "paid", Json::array({"credit"}), "T7", "Till 1",
                                       at(0, 12, 15), 30.0, 3.0, -1, "ord-57-2"),
                                 order("57", "Mia", "stay", "paid", Json::array({"gift card"}), "T7", "Till 1",
                                       at(0, 12, 15), 30.0, 3.0, -1, "ord-57-3")});
  rows.push_back(split);
  rows.push_back(order("12", "Ana", "delivery", "void", Json::array(), "", "Till 2", at(0, 12, 40), 25.0, 0.0, 0.0, "ord-12", 1));
  rows.push_back(order("14", "Leo", "stay", "combined", Json::array(), "T2", "Bar", at(0, 13, 5), 12.0, 0.0, 0.0, "ord-14", 2));
  rows.push_back(order("15", "Ana", "pickup", "paid", Json::array({"cash", "credit"}), "", "Bar", at(0, 13, 30), 33.0,
                       3.0, -1, "ord-15"));
  rows.push_back(order("16", "Leo", "bar", "open", Json::array(), "", "Bar", at(0, 14, 10), 21.0, 0.0, 5.0, "ord-16", 2));
  rows.push_back(order("18", "Mia", "stay", "paid", Json::array({"gift card"}), "T1", "Till 1", at(0, 14, 45), 15.0,
                       0.0, 30.0, "ord-18", 1));
  store.table("summaryOrders") = rows;

  store.table("terminals") = Json::array({Json{{"computerName", "till-7"}, {"terminalName", "Till 1"}},
                                          Json{{"computerName", "till-8"}, {"terminalName", "Till 2"}},
                                          Json{{"computerName", "bar-1"}, {"terminalName", "Bar"}}});

  store.table("payouts") = Json::array({
      payout("payout-1", "Mia", at(3, 10, 5), "cash", "Supplies", "Market", 42.0, false),
      payout("payout-2", "Leo", at(1, 16, 30), "credit", "Repairs", "Plumber", 120.0, false),
      payout("payout-3", "Mia", at(0, 9, 15), "cash", "Tips", "waiters", 60.0, false),
      payout("payout-4", "Ana", at(0, 10, 45), "cash", "Supplies", "Bakery", 18.5, true),
      payout("payout-5", "Mia", at(0, 13, 20), "voucher", "Delivery", "Courier", 25.0, false),
  });

  Json& data = store.table("data");
  if (data.is_null()) data = sampleStoreData();
  data["payoutCategories"] = Json::array({Json{{"id", 1}, {"name", "Supplies"}}, Json{{"id", 2}, {"name", "Tips"}},
                                          Json{{"id", 3}, {"name", "Repairs"}}, Json{{"id", 4}, {"name", "Supplies"}},
                                          Json{{"id", 5}, {"name", "Delivery"}}});
  data["shiftSlots"] = Json::array({Json{{"id", 1}, {"name", "Lunch"}, {"start", at(0, 11, 0).toIso()},
                                         {"end", at(0, 14, 0).toIso()}},
                                    Json{{"id", 2}, {"name", "Dinner"}, {"start", at(0, 17, 0).toIso()},
                                         {"end", at(0, 22, 0).toIso()}}});
  data["paymentTypesBranch"] = Json::array({Json{{"name", "Credit Card"}, {"typeID", 3}, {"index", 1}},
                                            Json{{"name", "Gift Card"}, {"typeID", 5}, {"index", 2}},
                                            Json{{"name", "Account"}, {"typeID", 10}, {"index", 3}},
                                            Json{{"name", "EBT"}, {"typeID", 12}, {"index", 4}}});
}

}  // namespace kelth::standin
