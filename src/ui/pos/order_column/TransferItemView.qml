import QtQuick
import Kelth.Controls
import Kelth.Pos

// The first transfer dialog: the other open orders; "transfer" closes with
// the chosen one (or with nothing when none is chosen).
Rectangle {
    id: view
    objectName: "TransferItemView"
    required property TransferOrdersController controller
    signal done(var value)
    implicitWidth: 400
    implicitHeight: column.implicitHeight + 20
    radius: 4
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        spacing: 8
        Rectangle {
            width: parent.width
            height: 40
            color: Theme.primary
            KelthText { anchors.centerIn: parent; text: I18n.tr("transferItemView.transferItem"); color: "white"; font.pixelSize: 16 }
        }
        Row {
            x: 12
            width: parent.width - 24
            KelthText { text: I18n.tr("transferItemView.selectOrdersTransfer") + " "; font.pixelSize: 14 }
            KelthText { text: view.controller.orderLine; color: Theme.primaryDark; font.bold: true; font.pixelSize: 14 }
        }
        Item {
            x: 12
            width: parent.width - 24
            height: 280
            DualRingSpinner {
                anchors.centerIn: parent
                width: 40; height: 40
                visible: view.controller.state === "loading"
                running: visible
                color: Theme.primary
            }
            Column {
                visible: view.controller.state === "loaded"
                width: parent.width
                spacing: 6
                Row {
                    id: heading
                    width: parent.width
                    height: 24
                    readonly property real rest: width * 0.48
                    KelthText { width: heading.rest / 2; text: I18n.tr("transferItemView.table"); font.bold: true; font.pixelSize: 13 }
                    KelthText { width: heading.rest / 2; text: I18n.tr("transferItemView.order"); font.bold: true; font.pixelSize: 13 }
                    KelthText { width: heading.width * 0.30; text: I18n.tr("transferItemView.server"); font.bold: true; font.pixelSize: 13 }
                    KelthText { width: heading.width * 0.12; text: I18n.tr("transferItemView.guest"); font.bold: true; font.pixelSize: 13 }
                }
                ListView {
                    objectName: "transferOrders"
                    width: parent.width
                    height: 250
                    clip: true
                    spacing: 10
                    model: view.controller.rows
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "transferOrder_" + modelData.orderId
                        width: ListView.view.width
                        height: 50
                        radius: 4
                        color: modelData.chosen ? Theme.primary : "white"
                        border.color: "#E0E0E0"
                        readonly property color ink: modelData.chosen ? "white" : Theme.textSelection
                        readonly property real rest: width * 0.48
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 4
                            KelthText { width: rest / 2 - 4; text: modelData.tables; color: ink; elide: Text.ElideRight; font.pixelSize: 14 }
                            KelthText { width: rest / 2; text: modelData.orderNum; color: ink; font.pixelSize: 14 }
                            KelthText { width: parent.parent.width * 0.30; text: modelData.server; color: ink; elide: Text.ElideRight; maximumLineCount: 1; font.pixelSize: 14 }
                            KelthText { width: parent.parent.width * 0.12; text: modelData.guests; color: ink; font.pixelSize: 14 }
                            KelthIcon { visible: modelData.chosen; codePoint: 0xF3CD; color: ink; font.pixelSize: 16 }
                        }
                        MouseArea { anchors.fill: parent; onClicked: view.controller.choose(modelData.orderId) }
                    }
                }
            }
        }
        Button {
            objectName: "transferChosen"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200; height: 50
            text: I18n.tr("transferItemView.transfer")
            fontSize: 20
            onPressed: view.done(view.controller.accept())
        }
    }
}
