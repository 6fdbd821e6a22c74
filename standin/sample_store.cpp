#include "standin/local_store.h"
#include "standin/sample_back_office.h"
#include "standin/sample_card_orders.h"
#include "standin/sample_order_lists.h"
#include "standin/routes/payment_store.h"

namespace kelth::standin {

// Each table of the demo store is seeded here, next to the others, so the
// demo shows one coherent restaurant.
std::shared_ptr<LocalStore> LocalStore::sample() {
  auto store = std::make_shared<LocalStore>();
  store->table("log") = Json::array();
  seedBackOffice(*store, DateTime::nowLocal());
  seedOrderLists(*store, DateTime::nowLocal());
  seedGiftCardOrders(*store, DateTime::nowLocal());
  payment::seedCardTransactions(*store, DateTime::nowLocal());
  return store;
}

}  // namespace kelth::standin
