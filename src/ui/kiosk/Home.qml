import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/" and every route the kiosk does not know: a spinner while it checks for
// a stored branch, then the start screen or the start-up page.
Rectangle {
    id: page
    objectName: "Home"
    property KioskHomeController controller
    color: "white"

    DualRingSpinner {
        objectName: "homeSpinner"
        anchors.centerIn: parent
        width: 120 * DesignScale.widthFactor
        height: width
        color: Theme.primary
        visible: !page.controller || page.controller.checking
        running: visible
    }
}
