#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/record.h"

namespace kelth {

// A reason given when an order is voided or an item deleted.
struct VoidReason {
  std::optional<std::int64_t> id;
  std::optional<std::string> name;
  std::optional<bool> isDeleted;
  std::optional<bool> isParent;
  std::optional<std::int64_t> parentId;
  bool isDefault = false;

  // The reason the dialog starts with: the first one marked default, or null.
  static const VoidReason* preselected(std::span<const VoidReason> reasons) {
    for (const auto& r : reasons)
      if (r.isDefault) return &r;
    return nullptr;
  }

  KELTH_RECORD(VoidReason, KF("id", id), KF("name", name), KF("isDeleted", isDeleted),
               KF("isParent", isParent), KF("parentId", parentId), KF("default", isDefault))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::VoidReason)
