import QtQuick
import Kelth.Controls
import Kelth.Pos

// A customer's order history: the preview of the picked order at the left,
// the grid of past orders at the right once the history has arrived.
PosMainContent {
    id: page
    objectName: "OrderHistoryPage"
    required property OrderHistoryPageController controller
    readonly property real sf: DesignScale.fontFactor

    Rectangle {
        anchors.fill: parent
        color: "white"
        OrderHistoryPageOrderPreview {
            id: preview
            width: 560 * page.sf
            height: parent.height
            controller: page.controller
        }
        OrderHistoryPageOrderHistoriesContent {
            anchors.left: preview.right
            anchors.right: parent.right
            height: parent.height
            visible: page.controller.loaded
            controller: page.controller
        }
    }
}
