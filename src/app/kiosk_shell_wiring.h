#pragma once

// The kiosk shell of a window, wired to the window's context: its services,
// its route observer and the start-up page's steps (the staff POS's own).

#include "ui/kiosk/kiosk_shell.h"

namespace kelth {

class WindowContext;

// After the context's storeOpened(); `timers` none: the Qt event loop's.
KioskShellDeps kioskShellDeps(WindowContext& context, TimerSource* timers = nullptr);

}  // namespace kelth
