#pragma once

// The table-side tablet's shell of a window, wired to the window's context:
// its services, event channel, theme setting, route observer and the
// start-up page's steps (the staff POS's own).

#include "ui/tablet/tablet_shell.h"

namespace kelth {

class WindowContext;

// After the context's storeOpened(); `timers` none: the Qt event loop's.
tablet::TabletShellDeps tabletShellDeps(WindowContext& context, TimerSource* timers = nullptr);

}  // namespace kelth
