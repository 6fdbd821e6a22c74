#pragma once

// The kiosk's banner pictures: the type-2 entries of the kiosk settings, the
// even-numbered ones on top and the odd-numbered ones at the bottom.

#include <string>
#include <vector>

namespace kelth {

struct SelfOrderSetting;

struct KioskBanners {
  static constexpr int kHeight = 300;  // design units
  // kHeight when any type-2 entry exists (whatever half it falls in), else 0.
  int height = 0;
  // An entry without an address keeps its place as "" (an empty area).
  std::vector<std::string> top;
  std::vector<std::string> bottom;
};

// None: no kiosk settings.
KioskBanners kioskBanners(const SelfOrderSetting* settings);

// The start screen's pictures: the type-1 entries in list order.
std::vector<std::string> kioskStartPictures(const SelfOrderSetting* settings);

}  // namespace kelth
