#include "app/terminal_app.h"
#include "web/engine_web_page.h"

int main(int argc, char** argv) {
  // Before the application object, as the web engine requires.
  kelth::initialiseWebEngine();
  kelth::EngineWebPageHost web;
  return kelth::runTerminal(argc, argv, &web);
}
