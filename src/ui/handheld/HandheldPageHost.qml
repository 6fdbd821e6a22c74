import QtQuick
import Kelth.Controls
import Kelth.Handheld

// A route that shows the page object its caller built: that page with its
// parameters and controller.
Item {
    id: host
    property var controller
    objectName: controller ? controller.name : "HandheldPageHost"

    Loader {
        anchors.fill: parent
        Component.onCompleted: if (host.controller) setSource(host.controller.page, host.controller.properties)
    }
}
