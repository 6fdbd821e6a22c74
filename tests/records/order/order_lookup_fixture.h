/*
 * Tests fill the public tables directly and pass the object on as an OrderLookup. The queries read
 * those tables at the moment of the call, so a table changed later changes the next answer. The
 * four name queries by id share one private search, which answers a missing id and a missing
 * language with different texts. The free functions after the class build menu records, setting
 * only the fields their arguments supply.
 */
#pragma once

// A small in-memory store for the texts and checks of order lines: name
// tables by id and language, a menu, the store's item list and one message.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/catalog/combo_section.h"
#include "records/catalog/menu_item.h"
#include "records/catalog/modifier_group.h"
#include "records/order/order_lookup.h"

namespace kelth::testing {

class FixtureLookup : public OrderLookup {
 public:
  using Names = std::map<std::int64_t, std::map<std::int64_t, std::string>>;

  std::int64_t language = 1;
  // The outer key is the record's id, the inner key the language.
  Names items, variants, modifiers, groups;
  // type -> language -> name, in list order
  std::vector<std::pair<std::string, std::map<std::int64_t, std::string>>> prefixes;
  std::map<std::int64_t, std::shared_ptr<const MenuItem>> menu;
  // Nullopt and an empty list are different states: the first makes storeMenuItems return null,
  // the second a pointer to an empty vector.
  std::optional<std::vector<std::shared_ptr<const MenuItem>>> storeItems;

  std::int64_t currentLanguage() const override { return language; }
  std::string getItemName(std::int64_t id, std::int64_t lang) const override {
    return find(items, id, lang, "Unknown Item");
  }
  std::string getVariantName(std::int64_t id, std::int64_t lang) const override {
    return find(variants, id, lang, "Unknown Variant");
  }
  std::string getModifierName(std::int64_t id, std::int64_t lang) const override {
    return find(modifiers, id, lang, "Unknown Modifier");
  }
  std::string getModifierGroupName(std::int64_t id, std::int64_t lang) const override {
    return find(groups, id, lang, "Unknown Group");
  }
  std::string getPrefixName(const std::string& prefix, std::int64_t lang) const override {
    for (const auto& [type, names] : prefixes) {
      // The first entry of a type decides the answer, even when it lacks the language; a later
      // entry of the same type is not reached.
      if (type != prefix) continue;
      auto it = names.find(lang);
      // A known prefix without the language gives an empty text, where the id tables give an
      // "Unknown ..." text.
      return it == names.end() ? "" : it->second;
    }
    return "Not found Item";
  }
  std::shared_ptr<const MenuItem> menuItem(std::int64_t id) const override {
    auto it = menu.find(id);
    return it == menu.end() ? nullptr : it->second;
  }
  const std::vector<std::shared_ptr<const MenuItem>>* storeMenuItems() const override {
    // The pointer leads into this object, so it holds only while the fixture lives and storeItems
    // is not reset.
    return storeItems ? &*storeItems : nullptr;
  }
  const Translator& translator() const override { return m_translator; }

 private:
  // The one message the records ask for, in a wording of the fixture's own.
  class MessageTranslator : public Translator {
   public:
    std::string tr(const std::string& key,
                   const std::map<std::string, std::string>& values) const override {
      if (key != "requirementNotMet") return key;
      std::string text = "{required} is required for {item}";
      // With item "Tea" and required "2" the text becomes "2 is required for Tea". A placeholder
      // without a value stays in the text, and a value without a placeholder is ignored.
      for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        if (auto pos = text.find(placeholder); pos != std::string::npos)
          text.replace(pos, placeholder.size(), value);
      }
      return text;
    }
  };
  MessageTranslator m_translator;

  static std::string find(const Names& table, std::int64_t id, std::int64_t lang,
                          const char* missingLanguage) {
    auto it = table.find(id);
    // A missing id gives this text in all four tables; missingLanguage counts only once the id is
    // known.
    if (it == table.end()) return "Not found Item";
    auto n = it->second.find(lang);
    return n == it->second.end() ? missingLanguage : n->second;
  }
};

struct Limits {
  std::optional<std::int64_t> min;
  std::optional<std::int64_t> max;
};

// A link of an item to a modifier group with the group's limits.
inline std::shared_ptr<MenuItemModifierGroup> groupLink(std::int64_t groupId, Limits limits) {
  // The id goes into both the group and the link, so that they agree whichever one is read.
  auto group = std::make_shared<ModifierGroup>();
  group->id = groupId;
  group->minSelections = limits.min;
  group->maxSelections = limits.max;
  auto link = std::make_shared<MenuItemModifierGroup>();
  link->modifierGroupID = groupId;
  link->modifierGroup = group;
  return link;
}

inline std::shared_ptr<ComboSection> comboSection(const std::string& id, const std::string& name,
                                                  Limits limits) {
  auto section = std::make_shared<ComboSection>();
  section->id = id;
  section->sectionName = name;
  section->minSelections = limits.min;
  section->maxSelections = limits.max;
  return section;
}

// The item is returned non-const so that a test can set more fields before storing it in the menu,
// which holds pointers to const.
inline std::shared_ptr<MenuItem> menuItem(std::int64_t id) {
  auto item = std::make_shared<MenuItem>();
  item->id = id;
  return item;
}

}  // namespace kelth::testing
