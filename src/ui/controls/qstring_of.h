#pragma once

// Records carry UTF-8 std::string; QML wants QString.

#include <QString>

#include <string>

namespace kelth {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace kelth
