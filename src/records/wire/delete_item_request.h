#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/record.h"

namespace kelth {

// Lines to delete; sent as its JSON object.
struct DeleteItemRequest {
  std::vector<std::string> detailIDs;
  std::optional<std::string> deletedBy;  // nickname
  std::string deleteReason = "Not a right one";

  KELTH_MUTABLE_RECORD(DeleteItemRequest, KF("detailIDs", detailIDs), KF("deletedBy", deletedBy),
                       KF("deleteReason", deleteReason))
};

}  // namespace kelth
