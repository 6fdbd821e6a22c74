import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// A route that shows the screen its pusher built: that screen's page with
// its parameters and controller.
Item {
    id: host
    property var controller
    objectName: controller ? controller.name : "KioskScreenHost"

    Loader {
        id: screen
        anchors.fill: parent
        Component.onCompleted: if (host.controller) setSource(host.controller.page, host.controller.properties)
    }
}
