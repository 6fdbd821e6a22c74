#pragma once

// The one picture cache of the application: every network manager the QML
// engine makes (one per loading thread) keeps its replies in the same disk
// folder, so a menu picture is fetched once and then read from disk.

#include <QString>

class QQmlEngine;

namespace kelth {

// KELTH_IMAGE_CACHE_DIR, else "images" in the user's cache folder.
QString imageCacheDirectory();
// Gives `engine` the cached network managers; the factory goes with the engine.
void useImageCache(QQmlEngine& engine, const QString& directory = imageCacheDirectory());

}  // namespace kelth
