#pragma once

// The stand-in's in-memory data: named JSON tables that routes read and
// change. Routes own the shape of their tables.

#include <map>
#include <memory>
#include <string>

#include "core/record.h"

namespace kelth::standin {

class LocalStore {
 public:
  // Created as null on first use.
  Json& table(const std::string& name) { return m_tables[name]; }
  const Json* find(const std::string& name) const;
  bool has(const std::string& name) const { return m_tables.count(name) != 0; }

  // The store the demo serves.
  static std::shared_ptr<LocalStore> sample();

 private:
  std::map<std::string, Json> m_tables;
};

}  // namespace kelth::standin
