import QtQuick
import Kelth.Controls
import Kelth.Pos

// One order read-only: header band, customer, lines with the stamps over
// them, note and totals; the action column on the right. A tapped action
// closes the dialog with it.
Rectangle {
    id: preview
    objectName: "OrderPreview"
    required property OrderPreviewController controller
    // The colour of the quantities.
    property color textColor: "#222222"
    signal done(var value)
    implicitWidth: 450
    implicitHeight: 650
    radius: 8
    color: "white"
    clip: true

    Connections {
        target: preview.controller
        function onCloseRequested(value) { preview.done(value) }
    }
    DualRingSpinner {
        anchors.centerIn: parent
        width: 50; height: 50
        visible: preview.controller.state === "loading"
        running: visible
        color: Theme.primary
    }
    Item {
        id: left
        visible: preview.controller.state === "shown"
        width: parent.width - (preview.controller.showActions ? 75 : 0)
        height: parent.height
        Rectangle {
            id: band
            objectName: "previewHeader"
            width: parent.width
            height: preview.controller.floorPlan ? 40 : 56
            radius: 8
            color: Theme.primary
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 8; color: parent.color }
            Row {
                visible: preview.controller.floorPlan
                anchors.centerIn: parent
                width: parent.width - 16
                spacing: 10
                Repeater {
                    model: preview.controller.floorPlan ? preview.controller.headerRow : []
                    KelthText {
                        required property string modelData
                        required property int index
                        text: modelData
                        color: "white"
                        font.pixelSize: 14
                        font.bold: index === 0
                    }
                }
            }
            Row {
                visible: !preview.controller.floorPlan
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                width: parent.width - 16
                Repeater {
                    model: preview.controller.floorPlan ? [] : preview.controller.headerColumns
                    Column {
                        required property var modelData
                        width: (band.width - 16) / Math.max(1, preview.controller.headerColumns.length)
                        KelthText { width: parent.width; text: modelData.top; color: "white"; font.pixelSize: 14; font.bold: modelData.bold; horizontalAlignment: modelData.right ? Text.AlignRight : Text.AlignLeft; elide: Text.ElideRight }
                        KelthText { width: parent.width; text: modelData.bottom; color: "white"; font.pixelSize: 14; visible: text.length > 0; horizontalAlignment: modelData.right ? Text.AlignRight : Text.AlignLeft; elide: Text.ElideRight }
                    }
                }
            }
        }
        Column {
            id: customer
            anchors.top: band.bottom
            width: parent.width
            visible: preview.controller.customerLines.length > 0
            Repeater {
                model: preview.controller.customerLines
                KelthText { required property string modelData; x: 8; text: modelData; font.pixelSize: 14 }
            }
            Rectangle { width: parent.width; height: 3; color: Theme.primary }
        }
        Item {
            id: linesArea
            objectName: "previewLines"
            anchors.top: customer.visible ? customer.bottom : band.bottom
            anchors.bottom: noteBlock.top
            width: parent.width
            clip: true
            OrderDetailPreviewList {
                anchors.fill: parent
                rows: preview.controller.lines
                textColor: preview.textColor
            }
            PaidStamp { anchors.centerIn: parent; angle: -15; opacity: preview.controller.paidOpacity }
            VoidStamp { anchors.centerIn: parent; angle: 15; opacity: preview.controller.voidOpacity }
            CombinedStamp { anchors.centerIn: parent; angle: -15; opacity: preview.controller.combinedOpacity; stampText: preview.controller.stampText }
        }
        Column {
            id: noteBlock
            anchors.bottom: totalsArea.top
            width: parent.width
            visible: preview.controller.note.length > 0
            Rectangle { width: parent.width; height: 1; color: "#BDBDBD" }
            KelthText { x: 8; width: parent.width - 16; text: preview.controller.note; wrapMode: Text.Wrap; font.pixelSize: 14 }
            Rectangle { width: parent.width; height: 1; color: "#BDBDBD" }
        }
        Rectangle {
            id: totalsArea
            objectName: "previewTotals"
            anchors.bottom: parent.bottom
            width: parent.width
            height: totalsBlock.implicitHeight + 8
            color: Theme.primary
            radius: 8
            Rectangle { width: parent.width; height: 8; color: parent.color }
            PaymentInfoBlock {
                id: totalsBlock
                y: 4
                x: 8
                width: parent.width - 16
                rows: preview.controller.totals
                textColor: "white"
                totalColor: Theme.primaryDark
            }
        }
    }
    Rectangle {
        visible: preview.controller.showActions && preview.controller.state === "shown"
        anchors.right: parent.right
        width: 75
        height: parent.height
        color: "white"
        Rectangle { width: 1; height: parent.height; color: Theme.primary }
        Flickable {
            anchors.fill: parent
            anchors.leftMargin: 1
            contentHeight: actionColumn.implicitHeight
            clip: true
            Column {
                id: actionColumn
                width: parent.width
                Repeater {
                    model: preview.controller.actions
                    Rectangle {
                        required property var modelData
                        objectName: "previewAction_" + modelData.action
                        width: actionColumn.width
                        height: 80
                        color: preview.controller.dineInPanel ? Theme.primaryLight : "white"
                        opacity: modelData.enabled ? 1 : 0.4
                        readonly property color ink: preview.controller.dineInPanel ? "black" : Theme.textSelection
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 4
                            KelthIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: modelData.glyph; color: ink; font.pixelSize: 26 }
                            KelthText { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.label; color: ink; font.pixelSize: 12; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight }
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.primary }
                        MouseArea { anchors.fill: parent; enabled: modelData.enabled; onClicked: preview.controller.tapAction(modelData.action) }
                    }
                }
            }
        }
    }
}
