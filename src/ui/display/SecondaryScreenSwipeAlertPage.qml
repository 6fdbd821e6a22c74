import QtQuick
import Kelth.Controls

// Page of the presentation-display engine.
PlaceholderPage {
    objectName: "SecondaryScreenSwipeAlertPage"
    title: "SecondaryScreenSwipeAlertPage"
}
