import QtQuick
import Kelth.Controls
import Kelth.Pos

// One card order as a receipt: when and by whom it was made, its card lines
// under the PAID or VOID stamp, its totals and payments; the side bar's void,
// print and tip-adjust buttons as the controller offers them.
Rectangle {
    id: dialog
    objectName: "cardOrderPreviewDialog"
    required property CardOrderPreviewDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    // On a small window it keeps room for the card numbers and touch-sized buttons.
    implicitWidth: Math.max(470 * wf, 420)
    implicitHeight: Math.max(650 * hf, 520)
    radius: 4
    clip: true
    color: "white"

    Connections {
        target: dialog.controller
        function onCloseRequested(value) { dialog.done(value) }
    }

    component SideBarButton: Rectangle {
        id: button
        property string action
        property string label
        property int glyph
        objectName: "cardOrderPreviewAction_" + action
        width: sideBar.width - 1
        height: Math.max(80 * dialog.hf, 72)
        color: tap.pressed ? "#EEEEEE" : "white"
        opacity: button.action === "print" && dialog.controller.printing ? 0.4 : 1
        Column {
            anchors.centerIn: parent
            width: parent.width - 4
            KelthIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: button.glyph
                color: "black"
                font.pixelSize: Math.max(16, 28 * DesignScale.fontFactor)
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: button.label
                color: "black"
                font.pixelSize: DesignScale.readable(14)
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.primary }
        MouseArea { id: tap; anchors.fill: parent; onClicked: dialog.controller.tap(button.action) }
    }

    Rectangle {
        id: header
        objectName: "cardOrderPreviewHeader"
        width: parent.width
        height: Math.max(created.implicitHeight, 56 * dialog.hf)
        color: Theme.primary
        KelthText {
            id: created
            objectName: "cardOrderPreviewCreated"
            anchors.left: parent.left
            anchors.leftMargin: 12 * dialog.wf
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - createdBy.implicitWidth - 36 * dialog.wf)
            elide: Text.ElideRight
            text: dialog.controller.createdText
            color: "white"
            font.pixelSize: DesignScale.readable(16)
        }
        KelthText {
            id: createdBy
            objectName: "cardOrderPreviewCreatedBy"
            anchors.right: parent.right
            anchors.rightMargin: 12 * dialog.wf
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width / 2 - 12 * dialog.wf)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: dialog.controller.createdBy
            color: "white"
            font.pixelSize: DesignScale.readable(16)
        }
    }
    Item {
        id: body
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Item {
            id: left
            width: parent.width - sideBar.width
            height: parent.height
            Item {
                id: linesArea
                objectName: "cardOrderPreviewLines"
                anchors.top: parent.top
                anchors.bottom: totalsArea.top
                width: parent.width
                clip: true
                CardOrderDetailPreview {
                    anchors.fill: parent
                    rows: dialog.controller.lines
                    showQuantity: false
                    fontWeight: Font.DemiBold
                }
                PaidStamp {
                    objectName: "cardOrderPaidStamp"
                    anchors.centerIn: parent
                    angle: -15
                    opacity: dialog.controller.paid ? 0.9 : 0
                }
                VoidStamp {
                    objectName: "cardOrderVoidStamp"
                    anchors.centerIn: parent
                    angle: 15
                    opacity: dialog.controller.voided ? 1 : 0
                }
            }
            Rectangle {
                id: totalsArea
                objectName: "cardOrderPreviewTotals"
                anchors.bottom: parent.bottom
                width: parent.width
                height: totals.implicitHeight + 16 * dialog.hf
                color: Theme.primary
                Column {
                    id: totals
                    y: 8 * dialog.hf
                    x: 12 * dialog.wf
                    width: parent.width - 24 * dialog.wf
                    spacing: 4 * dialog.hf
                    Repeater {
                        model: dialog.controller.totals
                        LeftRightText {
                            required property var modelData
                            objectName: "cardOrderTotal_" + modelData.kind
                            width: totals.width
                            leftText: modelData.labelKey.length > 0 ? I18n.tr(modelData.labelKey) : modelData.label
                            rightText: modelData.amount
                            color: modelData.kind === "total" ? Theme.primaryDark : "white"
                            fontSize: DesignScale.readable(modelData.kind === "total" ? 20 : 16)
                            weight: modelData.kind === "total" ? Font.DemiBold : Font.Normal
                        }
                    }
                }
            }
        }
        Rectangle {
            id: sideBar
            anchors.right: parent.right
            width: Math.max(80 * dialog.wf, 72) + 1
            height: parent.height
            color: "white"
            Rectangle { width: 1; height: parent.height; color: Theme.primary }
            Column {
                x: 1
                width: parent.width - 1
                Repeater {
                    model: dialog.controller.buttons
                    SideBarButton {
                        required property var modelData
                        action: modelData.action
                        label: I18n.tr(modelData.labelKey)
                        glyph: modelData.glyph
                    }
                }
            }
        }
    }
}
