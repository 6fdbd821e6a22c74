#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record.h"

namespace kelth {

// One entry of the catalog's image table; other records name images by id.
struct Image {
  std::optional<std::int64_t> id;
  std::optional<std::string> imageUrl;
  std::optional<std::string> imageName;
  std::optional<std::string> oriImageName;
  std::optional<std::string> companyID;
  std::optional<std::int64_t> type;

  KELTH_RECORD(Image, KF("id", id), KF("imageUrl", imageUrl), KF("imageName", imageName),
               KF("oriImageName", oriImageName), KF("companyID", companyID), KF("type", type))
};

}  // namespace kelth

KELTH_RECORD_VECTOR(kelth::Image)
