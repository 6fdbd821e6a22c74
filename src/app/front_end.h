#pragma once

// Which root each stored mode builds, the frame's design size, and the route
// table of the presentation-display engine.

#include <QSize>
#include <QString>
#include <QUrl>

#include <string>
#include <string_view>

namespace kelth {

struct QmlPage {
  QString name;  // the page's type name; empty for none
  QUrl url;      // empty for none
  bool valid() const { return !url.isEmpty(); }
};

// "kiosk", "handpos", "tablet_order", "pos" in that order; none for anything else.
QmlPage rootForMode(std::string_view mode);

// 1920x1080 for a window wider than high, else 1080x1920.
QSize designSizeFor(QSize window);

// The page of a route of the presentation-display engine; `known` is false for
// a name the table lacks (the page then tells so).
struct SecondaryRoute {
  QmlPage page;
  bool known = false;
};
SecondaryRoute generateSecondaryScreenRoute(const QString& routeName);

// The mode the main window stores at start: the flavour's, or "handpos" for a
// staff build installed as a handheld terminal.
std::string startMode(std::string_view flavorMode, bool handheldTerminal);

}  // namespace kelth
