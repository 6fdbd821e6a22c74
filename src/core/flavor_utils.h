#pragma once

// The build flavour decides the front end and the test or production back end.

#include <string>
#include <string_view>

namespace kelth {

// Fixed when the terminal is built (CMake KELTH_FLAVOR and the URL options).
struct BuildInfo {
  static std::string_view flavor();
  static std::string_view version();
  static std::string_view cloudBaseUrlUat();
  static std::string_view cloudBaseUrlProd();
  static std::string_view imageBaseUrlUat();
  static std::string_view imageBaseUrlProd();
  static std::string_view backOfficeBaseUrlUat();
  static std::string_view backOfficeBaseUrlProd();
  static std::string_view backOfficeWebUrlUat();
  static std::string_view backOfficeWebUrlProd();
  static std::string_view helpCentreUrl();
  // Empty unless the build names one.
  static std::string_view onlineOrderBaseUrl();
};

class FlavorUtils {
 public:
  static std::string getMode() { return modeOf(BuildInfo::flavor()); }
  static bool isUAT() { return isUatFlavor(BuildInfo::flavor()); }
  static std::string getZavikBaseUrl();
  static std::string getLogoBaseUrl();
  // The back-office cloud of customers, gift cards and accounts.
  static std::string getBackOfficeBaseUrl();

  // The rules on any flavour text.
  static std::string modeOf(std::string_view flavor);
  static bool isUatFlavor(std::string_view flavor);
};

}  // namespace kelth
