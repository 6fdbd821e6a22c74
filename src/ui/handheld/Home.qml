import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/" and every route the handheld does not know: a spinner while it
// decides, then the passcode page or the start-up page.
Rectangle {
    id: page
    objectName: "Home"
    property HandheldHomeController controller
    color: "white"

    DualRingSpinner {
        objectName: "homeSpinner"
        anchors.centerIn: parent
        width: 120 * DesignScale.widthFactor
        height: width
        color: Theme.primary
        visible: !page.controller || page.controller.loading
        running: visible
    }
}
