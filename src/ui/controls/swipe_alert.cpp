/*
 * Opens the card-swipe dialog, passing an icon colour only when one is given, and returns its
 * OpenedDialog to the caller.
 */
#include "ui/controls/swipe_alert.h"

namespace kelth {

OpenedDialog openCreditCardPageSwipeAlert(BodyDialogs& host, std::optional<QColor> iconColor) {
  BodyDialog d;
  d.body = QStringLiteral("Controls/CreditCardPageSwipeAlert.qml");
  if (iconColor) d.properties = {{"iconColor", *iconColor}};
  d.barrierDismissible = false;
  return host.open(std::move(d));
}

}  // namespace kelth
