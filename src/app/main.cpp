#include "app/terminal_app.h"

int main(int argc, char** argv) {
  return kelth::runTerminal(argc, argv);
}
