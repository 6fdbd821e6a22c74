#pragma once

#include <QString>

#include "core/math_utils.h"

namespace kelth {

// The shared money form ("$1,234.50") as a screen's text.
inline QString currencyText(double amount) { return QString::fromStdString(MathUtils::currencyFormat(amount)); }

}  // namespace kelth
