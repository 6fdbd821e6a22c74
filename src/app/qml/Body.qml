import QtQuick
import Kelth.App

// The mode switch: the root of the stored mode's front end, or nothing.
Item {
    id: body
    required property BodyController controller

    Loader {
        anchors.fill: parent
        source: body.controller.rootUrl
    }
}
