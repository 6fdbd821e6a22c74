#include "ui/qml_engine_setup.h"

#include <QFontDatabase>
#include <QQmlEngine>

#include "ui/controls/image_cache.h"

namespace kelth {

void importUiQmlPlugins();

namespace {

// Qt's font database is the process's; the font joins it once.
bool registerIconFont() {
  static const bool registered = QFontDatabase::addApplicationFont(QString::fromLatin1(kIconFontResource)) >= 0;
  return registered;
}

}  // namespace

void prepareUiQmlEngine(QQmlEngine& engine) {
  importUiQmlPlugins();
  if (!registerIconFont()) qWarning("ui: the icon font %s did not load", kIconFontResource);
  // Modules keep their qmldir at qrc:/<uri path>/.
  engine.addImportPath("qrc:/");
  useImageCache(engine);
}

}  // namespace kelth
