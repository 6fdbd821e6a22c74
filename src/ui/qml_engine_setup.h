#pragma once

class QQmlEngine;

namespace kelth {

// Makes the UI's QML modules importable in `engine` (import Kelth.Pos ...)
// and the icon font KelthIcons usable.
void prepareUiQmlEngine(QQmlEngine& engine);

// Resource folder of every QML module of the terminal.
inline constexpr const char* kQmlResourceRoot = ":/Kelth";
// The icon font (family KelthIcons, OrderConstants::kIconFontFamily).
inline constexpr const char* kIconFontResource = ":/fonts/KelthIcons.ttf";

}  // namespace kelth
