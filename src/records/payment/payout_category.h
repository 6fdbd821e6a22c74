/*
 * Describes a payout category whose fields are all optional, so an absent flag stays distinct from
 * false.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// A payout category of the branch; carried with the store data only.
struct PayoutCategory {
  std::optional<std::string> branchId;
  std::optional<std::string> companyId;
  std::optional<std::int64_t> id;
  std::optional<bool> isDeleted;
  std::optional<std::string> name;
  std::optional<bool> isSystemRequired;
  std::optional<bool> isTips;
  std::optional<bool> isParent;
  std::optional<std::int64_t> parentId;

  // Only members named here reach the macro, so a new field needs an entry too.
  KELTH_RECORD(PayoutCategory, KF("branchId", branchId), KF("companyId", companyId), KF("id", id),
               KF("isDeleted", isDeleted), KF("name", name),
               KF("isSystemRequired", isSystemRequired), KF("isTips", isTips),
               KF("isParent", isParent), KF("parentId", parentId))
};

}  // namespace kelth

// Stands outside the namespace, hence the qualified type name.
KELTH_RECORD_VECTOR(kelth::PayoutCategory)
