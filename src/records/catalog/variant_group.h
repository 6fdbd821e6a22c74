/*
 * Declares a variant group, its variants and the names of both in several languages. Names are
 * held by value, but a group reaches its variants through shared pointers, so a change made
 * through one holder is seen by the others. That is also why the vector macros at the end cover
 * only the name types. Groups and variants use the mutable record macro, names the plain one.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Variant names carry fullName where modifier names carry localName.
struct VariantGroupName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> variantGroupID;
  // A plain integer that starts at 0, so a name without a language cannot be told from one with
  // language 0.
  std::int64_t languageID = 0;
  std::optional<std::string> fullName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(VariantGroupName, KF("id", id), KF("variantGroupID", variantGroupID),
               KF("languageID", languageID), KF("fullName", fullName), KF("shortName", shortName),
               KF("orderIndex", orderIndex))
};

// Has the same form as VariantGroupName, except that its owner is named by variantID.
struct VariantItemName {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> variantID;
  std::int64_t languageID = 0;
  std::optional<std::string> fullName;
  std::optional<std::string> shortName;
  std::optional<std::int64_t> orderIndex;

  KELTH_RECORD(VariantItemName, KF("id", id), KF("variantID", variantID), KF("languageID", languageID),
               KF("fullName", fullName), KF("shortName", shortName), KF("orderIndex", orderIndex))
};

// One variant of a variant group. Mutable, shared with the store data.
struct VariantItem {
  // Starts at 0 instead of absent, so code that looks for a missing id has to compare with 0.
  std::int64_t id = 0;
  std::optional<bool> isParent;
  std::optional<std::int64_t> parentId;
  std::optional<std::string> branchId;
  std::optional<std::int64_t> variantGroupID;
  std::optional<bool> isEnabled;
  std::optional<std::string> companyID;
  std::optional<bool> isDeleted;
  std::optional<std::int64_t> orderIndex;
  std::vector<VariantItemName> nameList;

  KELTH_MUTABLE_RECORD(VariantItem, KF("id", id), KF("isParent", isParent), KF("parentId", parentId),
                       KF("branchId", branchId), KF("variantGroupID", variantGroupID),
                       KF("isEnabled", isEnabled), KF("companyID", companyID), KF("isDeleted", isDeleted),
                       KF("orderIndex", orderIndex), KF("nameList", nameList))
};

using VariantItemPtr = std::shared_ptr<VariantItem>;

// The mutually exclusive versions of an item. Mutable: the staff POS sorts
// variantList in place. Its id, unlike the other option ids, reads as none.
struct VariantGroup {
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> parentId;
  std::optional<std::string> branchId;
  std::optional<std::string> companyID;
  std::optional<bool> isDeleted;
  std::optional<std::string> icon;
  std::optional<std::string> unicode;
  std::optional<bool> isParent;
  std::optional<bool> isActive;
  std::optional<std::int64_t> orderIndex;
  // Copying a group copies these pointers, not the variants. Sorting the copy's list leaves the
  // first group's order alone, but editing a variant through it changes the variant for both.
  std::vector<VariantItemPtr> variantList;
  std::vector<VariantGroupName> nameList;

  KELTH_MUTABLE_RECORD(VariantGroup, KF("id", id), KF("parentId", parentId), KF("branchId", branchId),
                       KF("companyID", companyID), KF("isDeleted", isDeleted), KF("icon", icon),
                       KF("unicode", unicode), KF("isParent", isParent), KF("isActive", isActive),
                       KF("orderIndex", orderIndex), KF("variantList", variantList),
                       KF("nameList", nameList))
};

using VariantGroupPtr = std::shared_ptr<VariantGroup>;

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::VariantGroupName)
KELTH_RECORD_VECTOR(kelth::VariantItemName)
