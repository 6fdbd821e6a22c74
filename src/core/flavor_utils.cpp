/*
 * Derives the front end mode and the base URLs from the build's flavour by substring tests. Each
 * URL getter asks isUAT(), so one flavour settles them all.
 */
#include "core/flavor_utils.h"

namespace kelth {

// The first match wins, so "kiosk_pos" gives "kiosk"; no match gives an empty string.
std::string FlavorUtils::modeOf(std::string_view flavor) {
  if (flavor.find("tablet_order") != std::string_view::npos) return "tablet_order";
  if (flavor.find("kiosk") != std::string_view::npos) return "kiosk";
  if (flavor.find("pos") != std::string_view::npos) return "pos";
  return {};
}

bool FlavorUtils::isUatFlavor(std::string_view flavor) {
  return flavor.find("uat") != std::string_view::npos;
}

std::string FlavorUtils::getZavikBaseUrl() {
  return std::string(isUAT() ? BuildInfo::cloudBaseUrlUat() : BuildInfo::cloudBaseUrlProd());
}

std::string FlavorUtils::getBackOfficeBaseUrl() {
  return std::string(isUAT() ? BuildInfo::backOfficeBaseUrlUat() : BuildInfo::backOfficeBaseUrlProd());
}

std::string FlavorUtils::getLogoBaseUrl() {
  return std::string(isUAT() ? BuildInfo::imageBaseUrlUat() : BuildInfo::imageBaseUrlProd());
}

}  // namespace kelth
