#pragma once

// The waiter's handheld shell of a window, wired to the window's context:
// its staff, store data, settings store, dialog host, route observer, the
// start-up page's steps (the staff POS's own) and the same subnet scan.

#include "ui/handheld/handheld_shell.h"

namespace kelth {

class WindowContext;

// After the context's storeOpened(); `timers` none: the Qt event loop's.
handheld::HandheldShellDeps handheldShellDeps(WindowContext& context, TimerSource* timers = nullptr);

}  // namespace kelth
