#pragma once

#include <cstdint>
#include <string>

namespace kelth {

struct Data;

struct ItemImageUtils {
  // The image URL of the first item of the store data with this id, through
  // the first image with the item's image id; "" for any missing piece and
  // before the first load.
  static std::string getMenuItemImageUrl(const Data* cachedData, std::int64_t menuItemId);
};

}  // namespace kelth
