/*
 * Links in the app's QML plugin and leaves the engine's setup to the UI library.
 */
#include "app/qml_setup.h"

#include <QtQml/qqmlextensionplugin.h>

#include "ui/qml_engine_setup.h"

Q_IMPORT_QML_PLUGIN(Kelth_AppPlugin)

namespace kelth {

void prepareQmlEngine(QQmlEngine& engine) {
  prepareUiQmlEngine(engine);
}

}  // namespace kelth
