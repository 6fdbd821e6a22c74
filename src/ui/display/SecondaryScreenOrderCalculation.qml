import QtQuick
import Kelth.Controls
import Kelth.Display

// The order's totals: a label at the left, the amount at the right, the
// total in bold.
Rectangle {
    id: calc
    objectName: "orderCalculation"
    property var theme: null
    property var rows: null
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: column.implicitHeight + 24 * u
    color: theme ? theme.primaryLight : "#E9F5F5"

    Column {
        id: column
        x: 12 * calc.u
        y: 12 * calc.u
        width: parent.width - 24 * calc.u
        spacing: 4 * calc.u
        Repeater {
            model: calc.rows
            delegate: Item {
                required property string label
                required property string amount
                required property bool isTotal
                required property int index
                objectName: "orderTotal_" + index
                width: column.width
                height: Math.max(labelText.implicitHeight, amountText.implicitHeight)
                KelthText {
                    id: labelText
                    width: parent.width * 0.6
                    elide: Text.ElideRight
                    text: parent.label
                    font.pixelSize: (parent.isTotal ? 26 : 18) * calc.ff
                    font.weight: parent.isTotal ? 700 : 400
                    color: parent.isTotal && calc.theme ? calc.theme.primaryDark : "#222222"
                }
                KelthText {
                    id: amountText
                    anchors.right: parent.right
                    width: parent.width * 0.4
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideLeft
                    text: parent.amount
                    font.pixelSize: (parent.isTotal ? 26 : 18) * calc.ff
                    font.weight: parent.isTotal ? 700 : 400
                    color: parent.isTotal && calc.theme ? calc.theme.primaryDark : "#222222"
                }
            }
        }
    }
}
