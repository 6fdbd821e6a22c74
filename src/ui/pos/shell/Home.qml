import QtQuick
import Kelth.Controls
import Kelth.Pos

// The start page: a spinner while the start sequence runs.
Rectangle {
    id: page
    objectName: "Home"
    property HomeController controller: HomeController {}
    color: "white"

    DualRingSpinner {
        anchors.centerIn: parent
        width: 80 * DesignScale.widthFactor
        height: width
        color: Theme.primary
        visible: page.controller.loading
        running: visible
    }
}
