/*
 * Looks a table up without creating it, giving null for an unknown name.
 */
#include "standin/local_store.h"

namespace kelth::standin {

const Json* LocalStore::find(const std::string& name) const {
  auto it = m_tables.find(name);
  return it == m_tables.end() ? nullptr : &it->second;
}

}  // namespace kelth::standin
