import QtQuick
import Kelth.Controls
import Kelth.Tablet

// A route that shows the page object its caller built: that page with its
// parameters and controller.
Item {
    id: host
    property var controller
    objectName: controller ? controller.name : "TabletPageHost"

    Loader {
        anchors.fill: parent
        Component.onCompleted: if (host.controller) setSource(host.controller.page, host.controller.properties)
    }
}
