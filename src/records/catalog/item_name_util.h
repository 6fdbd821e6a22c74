#pragma once

// Names of catalog records by id and language, from the menu tables of the
// last load. Language 1 is the primary language, 2 the branch's second one.
// Every missing id or language gives a fixed text; nothing is reported.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "records/catalog/menu_tables.h"

namespace kelth {

struct ItemNameUtil {
  static constexpr const char* kNotFound = "Not found Item";
  static constexpr const char* kUnknownItem = "Unknown Item";
  static constexpr const char* kUnknownVariant = "Unknown Variant";
  static constexpr const char* kUnknownModifier = "Unknown Modifier";
  static constexpr const char* kUnknownGroup = "Unknown Group";

  // Trimmed of leading and trailing white space.
  static std::string getItemName(const MenuTables& tables, std::int64_t menuItemId, std::int64_t languageId);
  static std::string getModifierName(const MenuTables& tables, std::int64_t modifierId, std::int64_t languageId);
  static std::string getVariantName(const MenuTables& tables, std::int64_t variantId, std::int64_t languageId);
  static std::string getModifierGroupName(const MenuTables& tables, std::int64_t modifierGroupId,
                                          std::int64_t languageId);
  // The first enabled prefix whose type is the text exactly; a prefix without
  // a name in the language gives the prefix text itself.
  static std::string getPrefixName(const MenuTables& tables, const std::string& prefix, std::int64_t languageId);

  // The name of the first entry in the language: fullName for variant groups,
  // else localName. "Unknown Item" when there is none (or it has no name).
  template <class Name>
  static std::string languageChange(const std::vector<Name>& list, std::int64_t languageId,
                                    bool isVariantGroup = false);

  // The one to three upper-case letters of an item button without picture:
  // in language 1 the initials of the words, else the name's start.
  template <class Name>
  static std::string getShortName(const std::vector<Name>& list, std::int64_t languageId) {
    return shortNameOf(languageChange(list, languageId), languageId);
  }
  static std::string shortNameOf(const std::string& name, std::int64_t languageId);
};

namespace detail {
inline std::optional<std::string> nameText(const std::string& v) { return v; }
inline std::optional<std::string> nameText(const std::optional<std::string>& v) { return v; }
template <class T>
bool languageIs(const T& id, std::int64_t languageId) {
  if constexpr (std::is_same_v<T, std::int64_t>)
    return id == languageId;
  else
    return id && *id == languageId;
}
}  // namespace detail

template <class Name>
std::string ItemNameUtil::languageChange(const std::vector<Name>& list, std::int64_t languageId,
                                         bool isVariantGroup) {
  constexpr bool hasLocal = requires(const Name& n) { n.localName; };
  constexpr bool hasFull = requires(const Name& n) { n.fullName; };
  static_assert(hasLocal || hasFull, "a name entry has localName or fullName");
  for (const auto& entry : list) {
    if (!detail::languageIs(entry.languageID, languageId)) continue;
    std::optional<std::string> name;
    if constexpr (hasFull && hasLocal) {
      name = isVariantGroup ? detail::nameText(entry.fullName) : detail::nameText(entry.localName);
    } else if constexpr (hasFull) {
      name = detail::nameText(entry.fullName);
    } else {
      name = detail::nameText(entry.localName);
    }
    return name ? *name : kUnknownItem;
  }
  return kUnknownItem;
}

}  // namespace kelth
