#include "standin/local_store.h"

namespace kelth::standin {

// Each table of the demo store is seeded here, next to the others, so the
// demo shows one coherent restaurant.
std::shared_ptr<LocalStore> LocalStore::sample() {
  auto store = std::make_shared<LocalStore>();
  store->table("log") = Json::array();
  return store;
}

}  // namespace kelth::standin
