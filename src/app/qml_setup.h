#pragma once

class QQmlEngine;

namespace kelth {

// Makes every QML module of the terminal (UI and Kelth.App) importable.
void prepareQmlEngine(QQmlEngine& engine);

}  // namespace kelth
