#pragma once

class QQmlEngine;

namespace kelth {

// Makes the UI's QML modules importable in `engine` (import Kelth.Pos ...).
void prepareUiQmlEngine(QQmlEngine& engine);

// Resource folder of every QML module of the terminal.
inline constexpr const char* kQmlResourceRoot = ":/Kelth";

}  // namespace kelth
