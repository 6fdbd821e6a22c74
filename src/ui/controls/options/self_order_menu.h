#pragma once

// What the guest front ends do to the store data before a menu shows: the
// self-order modifier groups narrowed to their self-order items, on a copy
// that the store data publishes, so no reader sees a record change under it.

#include <memory>

namespace kelth {

struct Data;
struct MenuTables;
class StoreData;

// The store data with every self-order modifier group holding only its
// self-order items: a new set sharing everything else, or none when no group
// changes (so a second narrowing publishes nothing).
std::shared_ptr<const Data> narrowSelfOrderModifiers(const std::shared_ptr<const Data>& data);
// The tables with their special-request groups taken from `narrowed` (by id),
// or none when none of them changed.
std::shared_ptr<const MenuTables> tablesWithGroupsOf(const std::shared_ptr<const MenuTables>& tables,
                                                     const std::shared_ptr<const Data>& narrowed);
// Both, published through the store data's one publish step; nothing when
// nothing narrows.
void publishSelfOrderNarrowing(StoreData& store);

}  // namespace kelth
