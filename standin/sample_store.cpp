#include "standin/local_store.h"
#include "standin/sample_back_office.h"
#include "standin/sample_card_orders.h"
#include "standin/sample_order_lists.h"
#include "standin/sample_store_data.h"
#include "standin/routes/payment_store.h"

namespace kelth::standin {

// Each table of the demo store is seeded here, next to the others, so the
// demo shows one coherent restaurant.
std::shared_ptr<LocalStore> LocalStore::sample() {
  auto store = std::make_shared<LocalStore>();
  store->table("log") = Json::array();
  seedBackOffice(*store, DateTime::nowLocal());
  // Every tender the payment page shows, as the store data lists them.
  store->table("data")["paymentTypesBranch"] = sampleStoreData()["paymentTypesBranch"];
  seedOrderLists(*store, DateTime::nowLocal());
  seedGiftCardOrders(*store, DateTime::nowLocal());
  payment::seedCardTransactions(*store, DateTime::nowLocal());
  payment::seedOrderCardSales(*store, DateTime::nowLocal());
  // Today's shifts of the sample staff, so that each can clock in.
  const DateTime now = DateTime::nowLocal();
  const DateTime today = now.date();
  Json shifts = Json::array();
  const struct {
    const char* id;
    int staff;
    int staffType;
    int from;
    int to;
  } rota[] = {{"shift-mia", 1, 1, 0, 24}, {"shift-leo", 2, 2, 0, 24}, {"shift-ana-day", 3, 3, 0, 16},
              {"shift-ana-late", 3, 3, 16, 24}};
  for (const auto& r : rota)
    shifts.push_back({{"id", r.id}, {"staffID", r.staff}, {"staffTypeID", r.staffType}, {"branchID", "b-2001"},
                      {"start", today.addSeconds(std::int64_t(r.from) * 3600).toIso()},
                      {"end", today.addSeconds(std::int64_t(r.to) * 3600 - 60).toIso()},
                      {"duration", (r.to - r.from) * 60}, {"allDay", false}});
  store->table("staffShifts") = std::move(shifts);
  store->table("lastSyncTime") = now.addSeconds(-5 * 60).toUtc().toIso();
  // The cards the sample cloud issued.
  store->table("giftCards") =
      Json::array({"6000111122223333", "6000222233334444", "6000555566667777", "6000888899990000"});
  return store;
}

}  // namespace kelth::standin
