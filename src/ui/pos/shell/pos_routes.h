#pragma once

// The staff POS route table: the only place where a route name becomes a
// page. Each route names its page, the type of its argument (if any), whether
// its push animates, and the maker of the page's controller.

#include <QUrl>

#include "ui/controls/navigator.h"

namespace kelth {

class PosShell;

using PosRoute = PageRoute;
using PosRouteTable = PageRouteTable;

// A page of the Kelth.Pos module by its path below src/ui/pos, e.g.
// "shell/MainPage".
QUrl posPage(const char* path);

// The staff POS routes (pos_routes.cpp); their controllers are made on
// `shell` (none without one).
PosRouteTable posRouteTable(PosShell* shell = nullptr);

}  // namespace kelth
