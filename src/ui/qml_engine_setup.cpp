#include "ui/qml_engine_setup.h"

#include <QQmlEngine>

namespace kelth {

void importUiQmlPlugins();

void prepareUiQmlEngine(QQmlEngine& engine) {
  importUiQmlPlugins();
  // Modules keep their qmldir at qrc:/<uri path>/.
  engine.addImportPath("qrc:/");
}

}  // namespace kelth
