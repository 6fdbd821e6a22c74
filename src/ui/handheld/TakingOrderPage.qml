import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The order-taking page: the header at once; then the order panel (lines
// over the action panel) under the menu sheet, whose extent sets the panel's
// height. A spinner until the order is there, a message when it is not.
Rectangle {
    id: page
    objectName: "TakingOrderPage"
    required property HandheldTakingOrderController controller
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    color: "white"

    Binding {
        target: page.controller
        property: "screenHeight"
        value: page.height
    }

    TakingOrderPageHeader {
        id: header
        width: parent.width
        height: page.height / 12
        controller: page.controller.header
        z: 2
    }

    Item {
        id: body
        objectName: "takingOrderBody"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        DualRingSpinner {
            objectName: "takingOrderSpinner"
            visible: page.controller.loading
            running: visible
            anchors.centerIn: parent
        }
        KelthText {
            objectName: "takingOrderFailure"
            visible: page.controller.failure !== ""
            anchors.centerIn: parent
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.controller.failure
            color: "#B00020"
            font.pixelSize: 26 * page.ff
        }

        // Placed by bindings, not by a positioner: a positioner lays out at
        // the next frame, so right after a drag the action strip would still
        // sit where the sheet now is.
        Item {
            id: orderPanel
            objectName: "orderPanel"
            visible: page.controller.lines !== null
            width: parent.width
            height: page.controller.orderPanelHeight
            clip: true
            Loader {
                id: lineList
                width: parent.width
                height: Math.max(0, orderPanel.height - actions.height)
                active: page.controller.lines !== null
                sourceComponent: OrderDetailView { controller: page.controller.lines }
            }
            Loader {
                id: actions
                y: lineList.height
                width: parent.width
                height: item ? item.implicitHeight : 0
                active: page.controller.actionPanel !== null
                sourceComponent: TakingOrderActionPanel {
                    width: orderPanel.width
                    controller: page.controller.actionPanel
                }
            }
        }

        Rectangle {
            id: sheet
            objectName: "menuSheet"
            visible: page.controller.menu !== null
            anchors.bottom: parent.bottom
            width: parent.width
            height: body.height * page.controller.sheet.extent
            radius: 12
            color: "white"
            border.color: "#D0D0D0"
            // The shadow above the card.
            Rectangle {
                anchors.bottom: parent.top
                width: parent.width
                height: 6
                gradient: Gradient {
                    GradientStop { position: 0; color: "#00000000" }
                    GradientStop { position: 1; color: "#22000000" }
                }
            }
            Item {
                id: handle
                objectName: "menuSheetHandle"
                width: parent.width
                height: Math.max(44, 40 * page.hf)
                Rectangle {
                    anchors.centerIn: parent
                    width: 80
                    height: 6
                    radius: 3
                    color: "#BDBDBD"
                }
                MouseArea {
                    anchors.fill: parent
                    property real grab: 0
                    onPressed: (mouse) => grab = mouse.y
                    onPositionChanged: (mouse) => {
                        const top = handle.mapToItem(body, 0, mouse.y - grab).y
                        page.controller.sheet.dragTo((body.height - top) / body.height)
                    }
                }
            }
            Loader {
                anchors.top: handle.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                active: page.controller.menu !== null
                sourceComponent: MenuDetailView { controller: page.controller.menu }
            }
        }
    }
}
