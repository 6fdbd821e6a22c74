/*
 * Declares a flat record of optional values for a sales category, which refers to its parent by id
 * and not by pointer.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A sales category; menu categories and items name one by id.
struct SalesCategory {
  std::optional<std::int64_t> id;
  std::optional<std::string> branchID;
  std::optional<std::string> companyID;
  std::optional<std::string> name;
  std::optional<bool> isDeleted;
  std::optional<bool> isParent;
  // Only an id, so reaching the parent takes a lookup in a list kept elsewhere.
  std::optional<std::int64_t> parentId;

  KELTH_RECORD(SalesCategory, KF("id", id), KF("branchID", branchID), KF("companyID", companyID),
               KF("name", name), KF("isDeleted", isDeleted), KF("isParent", isParent),
               KF("parentId", parentId))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::SalesCategory)
