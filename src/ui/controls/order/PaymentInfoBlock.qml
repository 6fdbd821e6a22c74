import QtQuick
import Kelth.Controls

// The totals rows of PaymentInfoView: label and amount, the total emphasised.
Column {
    id: block
    objectName: "PaymentInfoBlock"
    property PaymentInfoView rows
    property color textColor: Theme.textSelection
    property color totalColor: Theme.primary
    property real rowPadding: 4 * DesignScale.heightFactor

    Repeater {
        model: block.rows
        PaymentInfoText {
            width: block.width
            padding: block.rowPadding
            label: model.label
            value: model.amount
            isBold: model.emphasis
            color: model.emphasis ? block.totalColor : block.textColor
        }
    }
}
