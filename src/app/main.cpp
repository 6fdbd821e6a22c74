#include "app/terminal_app.h"
#include "core/flavor_utils.h"
#include "web/engine_web_page.h"

// Every terminal program is this unit compiled with its own flavour text (see
// CMakeLists.txt) over the same libraries.
std::string_view kelth::BuildInfo::flavor() { return KELTH_PROGRAM_FLAVOR; }

int main(int argc, char** argv) {
  // Before the application object, as the web engine requires.
  kelth::initialiseWebEngine();
  kelth::EngineWebPageHost web;
  return kelth::runTerminal(argc, argv, &web);
}
