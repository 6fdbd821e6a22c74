#pragma once

// The staff POS shell of a window, wired to the window's context: its
// services, its route observer and relay, and the platform pieces given.

#include <memory>

#include "ui/pos/shell/pos_shell.h"

namespace kelth {

class WindowContext;
struct OrderPreviewDeps;

// The order preview's services from the window (the summary's rows).
OrderPreviewDeps orderPreviewDeps(WindowContext& context);

// The help centre's and the back office's addresses: the build's (the back
// office's by its flavour), or KELTH_HELP_CENTRE_URL and
// KELTH_BACKOFFICE_WEB_URL when they are https or http to a loopback host.
PosShellSettings posShellSettings();

// After the context's storeOpened() (and its event channel, when it has one).
PosShellDeps posShellDeps(WindowContext& context, const PosShellPlatform& platform);

}  // namespace kelth
