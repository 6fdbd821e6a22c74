#include <QByteArray>

#include "web/engine_web_page.h"

namespace kelth::testing {

// Tests run as root in CI, where the engine's sandbox cannot start; only this
// program turns it off, never the terminal.
void beforeApplication() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  initialiseWebEngine();
}

}  // namespace kelth::testing
