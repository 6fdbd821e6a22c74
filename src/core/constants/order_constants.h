#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/translations.h"

namespace kelth {

// How order kinds and states reach the user. Texts they do not know come back unchanged.
struct OrderConstants {
  // The icon font whose code points getPlatformIconValue gives.
  static constexpr const char* kIconFontFamily = "KelthIcons";

  static std::string translateOrderStatus(const std::string& status, const Translator& tr);
  // "stay" reads as "dine in" when dineIn is set.
  static std::string translateOrderType(const std::string& orderType, bool dineIn, const Translator& tr);
  // The status of an online order; "N/A" when absent.
  static std::string translateOriginStatus(const std::optional<std::string>& status, const Translator& tr);
  // Outside platforms: anything but the system's own, "QR ORDER" and "CATERING" (any case).
  static bool isThirdPartyOnlineOrderPlatform(const std::optional<std::string>& platform);
  // The system's own online ordering ("KELTHPOS", any case).
  static bool isKelthPOSOnlineOrderPlatform(const std::optional<std::string>& platform);
  // The platform's glyph (exact spelling), 0xF3F3 for any other.
  static std::uint32_t getPlatformIconValue(const std::optional<std::string>& platform);
};

}  // namespace kelth
