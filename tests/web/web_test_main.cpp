#include <QByteArray>

#include "support/sanitizer_options.h"
#include "web/engine_web_page.h"

#ifdef KELTH_SANITIZE
// Chromium, inside Qt WebEngine, frees some of its own objects with a size
// other than the one they were made with (its objects; every frame of the
// report is in libQt6WebEngineCore, under ~WebContentsAdapter). The address
// sanitizer has no suppression for that report, so this program, the only
// one that runs the engine, does without that one check.
extern "C" const char* __asan_default_options() { return KELTH_ASAN_OPTIONS ":new_delete_type_mismatch=0"; }
#endif

namespace kelth::testing {

// Tests run as root in CI, where the engine's sandbox cannot start; only this
// program turns it off, never the terminal.
void beforeApplication() {
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  initialiseWebEngine();
}

}  // namespace kelth::testing
