#pragma once

// CreditCardPageSwipeAlert: asks the guest for the card while a terminal
// charge runs. No controls and no tap beside it closes it: the flow that
// opened it closes it through the handle when the charge ends.

#include <QColor>

#include <optional>

#include "ui/controls/body_dialogs.h"

namespace kelth {

inline constexpr int kCardGlyph = 0xF351;

// `iconColor` none: the window theme's primary colour.
OpenedDialog openCreditCardPageSwipeAlert(BodyDialogs& host, std::optional<QColor> iconColor = std::nullopt);

}  // namespace kelth
