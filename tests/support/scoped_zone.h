#pragma once

// Runs a test body in a named time zone (the test programs otherwise run in
// the fixed zone that the test main and ctest set), restoring the zone after.
//   kelth::testing::ScopedZone zone("Asia/Kolkata");

#include <cstdlib>
#include <ctime>
#include <string>

namespace kelth::testing {

class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      m_old = old;
      m_hadOld = true;
    }
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (m_hadOld)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::string m_old;
  bool m_hadOld = false;
};

}  // namespace kelth::testing
