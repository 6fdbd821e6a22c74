import QtQuick
import Kelth.Controls
import Kelth.Display

// The order the staff POS works on: the heads, the lines and the summary,
// a fixed-width column with a grey line along its right edge.
Rectangle {
    id: widget
    objectName: "CFDOrderPreviewWidget"
    property CustomerDisplayController controller: null
    property color primary: Theme.primary
    property color primaryDark: Theme.primaryDark
    readonly property real ff: DesignScale.fontFactor
    readonly property real wf: DesignScale.widthFactor
    width: 400 * wf
    color: "white"

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: "#E0E0E0"
    }
    Column {
        id: heads
        width: parent.width - 1
        Item {
            width: parent.width
            height: 44 * DesignScale.heightFactor
            KelthText {
                id: qtyHead
                x: 12 * widget.wf
                width: Math.max(24 * widget.wf, implicitWidth)
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr("orderHeader.qty")
                color: widget.primary
                font.pixelSize: DesignScale.readable(widget.controller ? widget.controller.headingSize : 14)
            }
            KelthText {
                x: Math.max(48 * widget.wf, qtyHead.x + qtyHead.width + 8 * widget.wf)
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("orderHeader.item")
                color: widget.primary
                font.pixelSize: DesignScale.readable(widget.controller ? widget.controller.headingSize : 14)
            }
            KelthText {
                anchors.right: parent.right
                anchors.rightMargin: 12 * widget.wf
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("orderHeader.price")
                color: widget.primary
                font.pixelSize: DesignScale.readable(widget.controller ? widget.controller.headingSize : 14)
            }
        }
        Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
    }
    OrderDetailPreviewList {
        objectName: "customerDisplayLines"
        anchors.top: heads.bottom
        anchors.bottom: summary.top
        width: parent.width - 1
        rows: widget.controller ? widget.controller.preview : null
        textColor: widget.primaryDark
    }
    Column {
        id: summary
        objectName: "customerDisplaySummary"
        anchors.bottom: parent.bottom
        width: parent.width - 1
        bottomPadding: 10 * DesignScale.heightFactor
        Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
        Repeater {
            model: widget.controller ? widget.controller.summaryRows : []
            delegate: Item {
                required property var modelData
                readonly property bool isTotal: modelData.kind === "total"
                readonly property real px: DesignScale.readable(isTotal ? widget.controller.totalSize : widget.controller.summarySize)
                objectName: "summaryRow_" + modelData.kind
                width: summary.width
                height: Math.max(label.implicitHeight, amount.implicitHeight) + 8 * DesignScale.heightFactor
                KelthText {
                    id: label
                    objectName: "summaryLabel"
                    x: 12 * widget.wf
                    width: parent.width - amount.implicitWidth - 36 * widget.wf
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: modelData.label
                    color: isTotal ? widget.primary : "#333333"
                    font.pixelSize: parent.px
                    font.weight: isTotal ? Font.DemiBold : Font.Normal
                }
                KelthText {
                    id: amount
                    objectName: "summaryAmount"
                    anchors.right: parent.right
                    anchors.rightMargin: 12 * widget.wf
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.amount
                    color: isTotal ? widget.primary : "#333333"
                    font.pixelSize: parent.px
                    font.weight: isTotal ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
