import QtQuick
import Kelth.Controls
import Kelth.Pos

// The online-order queue: the side bar of status groups on the left; the
// filter bar and the chosen group's sections to its right, scrolling as one
// column; the preview panel over the right edge while an order is previewed.
PosMainContent {
    id: page
    objectName: "OnlineOrderPage"
    property OnlineOrderPageController controller: OnlineOrderPageController {}
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    Rectangle {
        anchors.fill: parent
        color: "white"

        OnlineOrderSidebar {
            id: sidebar
            width: 254 * page.wf
            height: parent.height
            controller: page.controller
        }
        Rectangle {
            id: divider
            anchors.left: sidebar.right
            width: 1
            height: parent.height
            color: "#DDDDDD"
        }
        Flickable {
            id: list
            objectName: "onlineOrderList"
            anchors.left: divider.right
            anchors.right: parent.right
            height: parent.height
            clip: true
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: column
                width: list.width
                OnlineOrderFilter {
                    width: parent.width
                    controller: page.controller
                }
                Repeater {
                    model: page.controller.sections
                    delegate: OnlineOrderOrderContainer {
                        required property var modelData
                        width: column.width
                        controller: page.controller
                        section: modelData.section
                        title: modelData.title
                        quickMark: modelData.quickMark
                        cards: modelData.cards
                    }
                }
            }
        }

        // Beside the panel: a tap closes the preview.
        MouseArea {
            objectName: "onlineOrderPreviewBarrier"
            anchors.fill: parent
            visible: page.controller.previewOpen
            onClicked: page.controller.closePreview()
        }
        OnlineOrderPreview {
            anchors.right: parent.right
            width: 360 * page.wf
            height: parent.height
            visible: page.controller.previewOpen
            controller: page.controller
        }
    }
}
