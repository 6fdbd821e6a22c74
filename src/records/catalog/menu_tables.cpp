/*
 * Hands out the source's menu list by reference; without a source, a static empty optional keeps
 * the reference valid after the call.
 */
#include "records/catalog/menu_tables.h"

namespace kelth {

const std::optional<std::vector<MenuPtr>>& MenuTables::menus() const {
  static const std::optional<std::vector<MenuPtr>> kNone;
  return source ? source->menus : kNone;
}

}  // namespace kelth
