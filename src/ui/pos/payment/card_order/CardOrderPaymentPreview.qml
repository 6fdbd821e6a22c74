import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card order's summary on the card-order payment page: the header strip,
// the card lines with quantities, and at the bottom the totals and one row
// per tender.
Column {
    id: preview
    objectName: "cardOrderPaymentPreview"
    // detailRowsForQml and totalRowsForQml rows.
    property var lines: []
    property var totals: []
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    Rectangle {
        id: header
        width: preview.width
        height: Math.max(40 * preview.hf, 34)
        color: "#EEEEEE"
        Row {
            anchors.fill: parent
            anchors.leftMargin: 10 * preview.wf
            anchors.rightMargin: 10 * preview.wf
            Repeater {
                model: ["orderHeader.qty", "cardOrderPayment.number", "orderHeader.price"]
                KelthText {
                    required property string modelData
                    width: parent.width / 3
                    height: header.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: I18n.tr(modelData)
                    color: Theme.primaryDark
                    font.pixelSize: DesignScale.readable(12)
                }
            }
        }
    }
    Rectangle {
        width: preview.width
        height: preview.height - header.height
        color: Theme.primaryLight
        CardOrderDetailPreview {
            objectName: "cardOrderPaymentLines"
            anchors.top: parent.top
            anchors.bottom: totalsColumn.top
            width: parent.width
            rows: preview.lines
            showQuantity: true
            fontWeight: Font.Normal
            fontSize: DesignScale.readable(16)
        }
        Column {
            id: totalsColumn
            anchors.bottom: parent.bottom
            x: 10 * preview.wf
            width: parent.width - 20 * preview.wf
            spacing: 4 * preview.hf
            bottomPadding: 10 * preview.hf
            Repeater {
                model: preview.totals
                LeftRightText {
                    required property var modelData
                    objectName: "cardOrderPaymentTotal_" + modelData.kind
                    width: totalsColumn.width
                    leftText: modelData.labelKey.length > 0 ? I18n.tr(modelData.labelKey) : modelData.label
                    rightText: modelData.amount
                    color: modelData.kind === "payment" ? "black" : Theme.primaryDark
                    fontSize: DesignScale.readable(modelData.kind === "total" ? 20 : 16)
                    weight: modelData.kind === "total" ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
