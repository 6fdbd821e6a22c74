import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card lines of a card order, read-only and scrolling: per line the
// quantity when asked, the card number at the left and the line's total at
// the right, over a thin divider.
Flickable {
    id: preview
    objectName: "cardOrderDetailPreview"
    // Rows of cardOrderDetailRows: {quantity, number, amount}.
    property var rows: []
    property bool showQuantity: false
    property int fontWeight: Font.Normal
    property real fontSize: 16
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: preview.width
        Repeater {
            model: preview.rows
            Column {
                id: line
                required property var modelData
                required property int index
                objectName: "cardOrderLine_" + index
                width: column.width
                Item {
                    x: 10 * preview.wf
                    width: parent.width - 20 * preview.wf
                    height: Math.max(quantity.implicitHeight, numberAndAmount.implicitHeight) + 16 * preview.hf
                    KelthText {
                        id: quantity
                        objectName: "cardOrderLineQuantity"
                        visible: preview.showQuantity
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20 * preview.wf
                        horizontalAlignment: Text.AlignRight
                        text: line.modelData.quantity
                        color: Theme.primary
                        font.pixelSize: DesignScale.readable(preview.fontSize)
                        font.weight: preview.fontWeight
                    }
                    LeftRightText {
                        id: numberAndAmount
                        objectName: "cardOrderLineText"
                        anchors.verticalCenter: parent.verticalCenter
                        x: preview.showQuantity ? quantity.width + 8 * preview.wf : 0
                        width: parent.width - x
                        leftText: line.modelData.number
                        rightText: line.modelData.amount
                        fontSize: DesignScale.readable(preview.fontSize)
                        weight: preview.fontWeight
                    }
                }
                Rectangle { width: parent.width; height: Math.max(0.5, 0.5 * preview.hf); color: "#DEDEDE" }
            }
        }
    }
}
