/*
 * Finds display names in the menu tables and shortens names for item buttons. The id tables are
 * read in two steps, first by record id and then by language, and each step has its own fallback
 * text. Prefixes are instead searched in list order by their type.
 */
#include "records/catalog/item_name_util.h"

#include <QString>
#include <QStringList>

namespace kelth {

namespace {

// The caller passes the text for a known id without a name in this language; an unknown id gives
// kNotFound for every kind of record.
std::string lookup(const NameTable& table, std::int64_t id, std::int64_t languageId, const char* noLanguage) {
  auto entry = table.find(id);
  if (entry == table.end()) return ItemNameUtil::kNotFound;
  auto name = entry->second.find(languageId);
  if (name == entry->second.end()) return noLanguage;
  return name->second;
}

}  // namespace

std::string ItemNameUtil::getItemName(const MenuTables& tables, std::int64_t menuItemId, std::int64_t languageId) {
  auto entry = tables.menuItemNameList.find(menuItemId);
  if (entry == tables.menuItemNameList.end()) return kNotFound;
  auto name = entry->second.find(languageId);
  if (name == entry->second.end()) return kUnknownItem;
  // Trimming happens here and not in lookup, so the other names come back as stored.
  return QString::fromStdString(name->second).trimmed().toStdString();
}

std::string ItemNameUtil::getModifierName(const MenuTables& tables, std::int64_t modifierId,
                                          std::int64_t languageId) {
  return lookup(tables.modifierItemNameList, modifierId, languageId, kUnknownModifier);
}

std::string ItemNameUtil::getVariantName(const MenuTables& tables, std::int64_t variantId,
                                         std::int64_t languageId) {
  return lookup(tables.variantsNameList, variantId, languageId, kUnknownVariant);
}

std::string ItemNameUtil::getModifierGroupName(const MenuTables& tables, std::int64_t modifierGroupId,
                                               std::int64_t languageId) {
  return lookup(tables.modifierGroupNameList, modifierGroupId, languageId, kUnknownGroup);
}

std::string ItemNameUtil::getPrefixName(const MenuTables& tables, const std::string& prefix,
                                        std::int64_t languageId) {
  for (const auto& p : tables.specialRequestPrefixes) {
    // The first prefix of this type decides: if it lacks the language, later ones of the same type
    // are not tried.
    if (p.type != prefix) continue;
    for (const auto& name : p.nameList)
      if (name.languageID == languageId) return name.localName ? *name.localName : prefix;
    return prefix;
  }
  return kNotFound;
}

std::string ItemNameUtil::shortNameOf(const std::string& name, std::int64_t languageId) {
  QString text = QString::fromStdString(name);
  if (languageId == 1) {
    QString initials;
    // Repeated, leading or trailing spaces produce empty parts, which have no first character to
    // take.
    for (const QString& part : text.split(QLatin1Char(' ')))
      if (!part.isEmpty()) initials += part.at(0);
    text = initials;
  }
  // A shorter text is kept whole. In language 1 "Hot and Sour Soup" becomes "HaSS" and then "HAS";
  // in another language "Coffee" becomes "COF".
  return text.left(3).toUpper().toStdString();
}

}  // namespace kelth
