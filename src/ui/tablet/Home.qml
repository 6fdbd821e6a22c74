import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/" and every route the tablet does not know: a spinner while it decides,
// then the start page or the start-up page.
Rectangle {
    id: page
    objectName: "Home"
    property TabletHomeController controller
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
