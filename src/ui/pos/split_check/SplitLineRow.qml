import QtQuick
import Kelth.Controls

// One line of a split preview: quantity, name with its small option lines,
// amount; a break line is a thick divider instead.
Item {
    id: line
    required property var row
    property real amountShare: 0.18
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: row.breakLine ? 8 * ff : Math.max(texts.implicitHeight, amount.implicitHeight) + 10 * ff

    Rectangle {
        visible: line.row.breakLine
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4 * line.ff
        color: "black"
    }
    KelthText {
        id: quantity
        visible: !line.row.breakLine
        y: 5 * line.ff
        width: parent.width * 0.1
        text: line.row.quantity
        font.pixelSize: 24 * line.ff
    }
    Column {
        id: texts
        visible: !line.row.breakLine
        x: quantity.width
        y: 5 * line.ff
        width: parent.width - quantity.width - amount.width - 6 * line.ff
        KelthText {
            width: parent.width
            wrapMode: Text.Wrap
            text: line.row.name
            font.pixelSize: 24 * line.ff
        }
        Repeater {
            model: line.row.options
            KelthText {
                required property string modelData
                width: texts.width
                wrapMode: Text.Wrap
                text: modelData
                color: "#616161"
                font.pixelSize: 18 * line.ff
            }
        }
    }
    KelthText {
        id: amount
        visible: !line.row.breakLine
        anchors.right: parent.right
        y: 5 * line.ff
        // A narrow column still shows the whole amount.
        width: Math.max(parent.width * line.amountShare, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: line.row.amount
        font.pixelSize: 24 * line.ff
    }
}
