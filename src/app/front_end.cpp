/*
 * Maps mode and route names to QML pages by exact, case-sensitive comparison, and picks the design
 * size and start mode. The mode from startMode is in the form rootForMode accepts.
 */
#include "app/front_end.h"

namespace kelth {

namespace {
QmlPage page(const char* module, const char* name) {
  // page("Pos", "LandscapePOS") gives "qrc:/Kelth/Pos/LandscapePOS.qml", so both names must match
  // the resource path.
  return {name, QUrl(QString("qrc:/Kelth/%1/%2.qml").arg(module, name))};
}
}  // namespace

QmlPage rootForMode(std::string_view mode) {
  if (mode == "kiosk") return page("Kiosk", "PortraitKiosk");
  if (mode == "handpos") return page("Handheld", "PortraitPOS");
  if (mode == "tablet_order") return page("Tablet", "LandscapeKiosk");
  if (mode == "pos") return page("Pos", "LandscapePOS");
  return {};
}

QSize designSizeFor(QSize window) {
  // A square window counts as portrait: 1000x1000 gets 1080x1920.
  return window.width() > window.height() ? QSize(1920, 1080) : QSize(1080, 1920);
}

SecondaryRoute generateSecondaryScreenRoute(const QString& routeName) {
  if (routeName == "blank") return {page("App", "BlankPage"), true};
  if (routeName == "secondScreen") return {page("Display", "SecondaryScreenPage"), true};
  if (routeName == "order") return {page("Display", "SecondaryScreenOrderPage"), true};
  if (routeName == "creditCard") return {page("Display", "SecondaryScreenCreditCardPage"), true};
  if (routeName == "swipeCard") return {page("Display", "SecondaryScreenSwipeAlertPage"), true};
  if (routeName == "receipt") return {page("Display", "SecondaryScreenReceiptPage"), true};
  return {page("App", "NoRoutePage"), false};
}

std::string startMode(std::string_view flavorMode, bool handheldTerminal) {
  // Only "pos" is replaced; a kiosk flavour on a handheld terminal stays "kiosk".
  if (flavorMode == "pos" && handheldTerminal) return "handpos";
  return std::string(flavorMode);
}

}  // namespace kelth
