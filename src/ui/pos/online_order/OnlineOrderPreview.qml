import QtQuick
import Kelth.Controls
import Kelth.Pos

// The previewed order: header, customer details, the buttons by online
// status, the lines with the note, and the totals.
Rectangle {
    id: panel
    objectName: "OnlineOrderPreview"
    required property OnlineOrderPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    color: "white"

    // Taps on the panel stay on the panel.
    MouseArea { anchors.fill: parent }
    Rectangle { width: 1; height: parent.height; color: "black" }

    Rectangle {
        id: header
        objectName: "onlinePreviewHeader"
        x: 1
        width: parent.width - 1
        height: 72 * panel.hf
        color: Theme.primary
        KelthIcon {
            id: glyph
            x: 12 * panel.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: panel.controller.previewGlyph
            font.pixelSize: 32 * DesignScale.fontFactor
            color: "white"
        }
        KelthText {
            objectName: "onlinePreviewTitle"
            anchors.left: glyph.right
            anchors.leftMargin: 8 * panel.wf
            anchors.right: status.left
            anchors.rightMargin: 8 * panel.wf
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: panel.controller.previewTitle
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.Bold
            color: "white"
        }
        KelthText {
            id: status
            objectName: "onlinePreviewStatus"
            anchors.right: parent.right
            anchors.rightMargin: 12 * panel.wf
            height: parent.height
            width: Math.min(implicitWidth, 120 * panel.wf)
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: panel.controller.previewStatus
            font.pixelSize: DesignScale.readable(16)
            color: "white"
        }
    }
    Rectangle {
        id: details
        objectName: "onlinePreviewDetails"
        anchors.top: header.bottom
        x: 1
        width: parent.width - 1
        height: detailColumn.height + 16 * panel.hf
        color: "#DEDEDE"
        Column {
            id: detailColumn
            x: 12 * panel.wf
            y: 8 * panel.hf
            width: parent.width - 24 * panel.wf
            spacing: 2 * panel.hf
            Repeater {
                model: panel.controller.previewDetails
                delegate: Text {
                    required property var modelData
                    width: detailColumn.width
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    font.pixelSize: DesignScale.readable(15)
                    // The label and value are escaped: outside texts stay plain.
                    text: "<b>" + plain(modelData.label) + " : </b>" + plain(modelData.value)
                    function plain(s) {
                        return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                    }
                }
            }
        }
    }
    Row {
        id: actions
        objectName: "onlinePreviewActions"
        anchors.top: details.bottom
        anchors.topMargin: visible ? 10 * panel.hf : 0
        x: 12 * panel.wf
        width: parent.width - 24 * panel.wf
        height: visible ? 60 * panel.hf : 0
        visible: panel.controller.previewButtons.length > 0
        spacing: 10 * panel.wf
        Repeater {
            model: panel.controller.previewButtons
            delegate: Button {
                required property var modelData
                objectName: "onlinePreview_" + modelData.kind
                width: (actions.width - actions.spacing * (panel.controller.previewButtons.length - 1))
                       / panel.controller.previewButtons.length
                height: actions.height
                text: modelData.text
                fontSize: DesignScale.readable(18)
                borderRadius: 4
                elevation: 0
                enabled: modelData.kind === "print" || !panel.controller.guard.busy
                backgroundColor: modelData.filled ? Theme.primary : "white"
                borderColor: modelData.kind === "reject" ? Qt.rgba(0.9, 0.22, 0.21, 0.5) : Theme.primary
                textColor: modelData.filled ? "white" : (modelData.kind === "reject" ? "#E53935" : Theme.primary)
                onPressed: {
                    if (modelData.kind === "print") panel.controller.printPreviewed()
                    else panel.controller.previewAction(modelData.kind !== "reject")
                }
            }
        }
    }
    KelthText {
        id: itemsHeading
        anchors.top: actions.bottom
        anchors.topMargin: 10 * panel.hf
        x: 12 * panel.wf
        text: I18n.tr("onlineOrderPage.orderItems")
        font.pixelSize: DesignScale.readable(18)
        font.weight: Font.Bold
    }
    OrderDetailPreviewList {
        objectName: "onlinePreviewLines"
        anchors.top: itemsHeading.bottom
        anchors.topMargin: 6 * panel.hf
        anchors.bottom: totals.top
        x: 12 * panel.wf
        width: parent.width - 24 * panel.wf
        rows: panel.controller.previewRows
    }
    Rectangle {
        id: totals
        objectName: "onlinePreviewTotals"
        anchors.bottom: parent.bottom
        x: 1
        width: parent.width - 1
        height: totalColumn.height + 20 * panel.hf
        color: Theme.primary
        Column {
            id: totalColumn
            x: 14 * panel.wf
            y: 10 * panel.hf
            width: parent.width - 28 * panel.wf
            Repeater {
                model: panel.controller.previewTotals
                // The total on a white strip, so its dark colour reads on the band.
                delegate: Rectangle {
                    required property var modelData
                    width: totalColumn.width
                    height: amount.implicitHeight + 4 * panel.hf
                    radius: 4
                    color: modelData.total ? "white" : "transparent"
                    KelthText {
                        x: parent.modelData.total ? 6 * panel.wf : 0
                        width: parent.width - amount.implicitWidth - 16 * panel.wf
                        elide: Text.ElideRight
                        text: parent.modelData.label
                        font.pixelSize: DesignScale.readable(parent.modelData.total ? 22 : 16)
                        font.weight: parent.modelData.total ? Font.Bold : Font.Normal
                        color: parent.modelData.total ? Theme.primaryDark : "white"
                    }
                    KelthText {
                        id: amount
                        anchors.right: parent.right
                        anchors.rightMargin: parent.modelData.total ? 6 * panel.wf : 0
                        text: parent.modelData.amount
                        font.pixelSize: DesignScale.readable(parent.modelData.total ? 22 : 16)
                        font.weight: parent.modelData.total ? Font.Bold : Font.Normal
                        color: parent.modelData.total ? Theme.primaryDark : "white"
                    }
                }
            }
        }
    }
}
