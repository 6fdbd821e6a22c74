#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/translations.h"

namespace kelth {

struct MenuItem;

// What the texts and checks of order lines read besides the record itself:
// the name tables and items of the last menu load, the store data's item list,
// the stored language choice and the translations. The records keep no
// process-wide state of their own, so the holder of these passes them in.
class OrderLookup {
 public:
  virtual ~OrderLookup() = default;

  // The stored language choice ("currentLanguage", 1 when unset).
  virtual std::int64_t currentLanguage() const = 0;

  // Names by id and language, with the fixed texts for a missing id or
  // language ("Not found Item", "Unknown Item" ...).
  virtual std::string getItemName(std::int64_t menuItemId, std::int64_t language) const = 0;
  virtual std::string getVariantName(std::int64_t variantId, std::int64_t language) const = 0;
  virtual std::string getModifierName(std::int64_t modifierItemId, std::int64_t language) const = 0;
  virtual std::string getModifierGroupName(std::int64_t modifierGroupId,
                                           std::int64_t language) const = 0;
  virtual std::string getPrefixName(const std::string& prefix, std::int64_t language) const = 0;

  // The loaded menu's item of this id; none when absent or before the first load.
  virtual std::shared_ptr<const MenuItem> menuItem(std::int64_t menuItemId) const = 0;
  // The store data's items in server order; none before the store data was fetched.
  virtual const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const = 0;

  // The translations of the current language.
  virtual const Translator& translator() const = 0;

  std::int64_t languageOr(std::optional<std::int64_t> language) const {
    return language ? *language : currentLanguage();
  }
};

}  // namespace kelth
