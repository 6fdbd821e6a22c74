/*
 * Finds an item's picture address by going from item to image id to image in the store data.
 */
#include "records/catalog/item_image_utils.h"

#include "records/catalog/data.h"

namespace kelth {

std::string ItemImageUtils::getMenuItemImageUrl(const Data* cachedData, std::int64_t menuItemId) {
  if (!cachedData) return "";
  for (const auto& item : cachedData->menuItems) {
    if (!item || item->id != menuItemId) continue;
    // Two empty optionals compare equal, so without this check an item without an image could
    // match an image without an id.
    if (!item->imageID) return "";
    for (const auto& image : cachedData->images)
      if (image.id == item->imageID) return image.imageUrl.value_or("");
    return "";
  }
  return "";
}

}  // namespace kelth
