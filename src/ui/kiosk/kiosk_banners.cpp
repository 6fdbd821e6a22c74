/*
 * Picks the kiosk's pictures out of the settings by type, for the banners and for the start
 * screen. Both go through picturesOfType(), which keeps list order, and missing settings give
 * empty results.
 */
#include "ui/kiosk/kiosk_banners.h"

#include "records/settings/self_order_setting.h"

namespace kelth {

namespace {
std::vector<std::string> picturesOfType(const SelfOrderSetting* settings, std::int64_t type) {
  std::vector<std::string> out;
  if (!settings) return out;
  for (const KioskADImage& image : settings->kioskADImagesList) {
    if (image.type == type) out.push_back(image.url.value_or(""));
  }
  return out;
}
}  // namespace

KioskBanners kioskBanners(const SelfOrderSetting* settings) {
  KioskBanners b;
  const std::vector<std::string> all = picturesOfType(settings, 2);
  if (all.empty()) return b;
  b.height = KioskBanners::kHeight;
  // Positions are counted after filtering by type: of three banners, 0 and 2 go on top and 1 to
  // the bottom.
  for (std::size_t i = 0; i < all.size(); ++i) (i % 2 == 0 ? b.top : b.bottom).push_back(all[i]);
  return b;
}

std::vector<std::string> kioskStartPictures(const SelfOrderSetting* settings) {
  return picturesOfType(settings, 1);
}

}  // namespace kelth
