import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The lines of the order's first seat, in the order's order.
ListView {
    id: list
    objectName: "ViewOrderPageDetailList"
    property ViewOrderPageController controller
    property real u: DesignScale.widthFactor
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: list.controller ? list.controller.lines : []
    delegate: ViewOrderPageDetail {
        required property var modelData
        required property int index
        line: modelData
        row: index
        width: list.width
        u: list.u
        controller: list.controller
    }
}
