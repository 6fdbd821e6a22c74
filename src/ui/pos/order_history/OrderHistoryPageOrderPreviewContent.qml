import QtQuick
import Kelth.Controls
import Kelth.Pos

// The lines of the previewed order: each line's quantity, bold name and
// price, its note, combo parts, modifiers and special requests indented by
// level, then its promotions and discounts in red; a break line is a gap.
ListView {
    id: list
    objectName: "OrderHistoryPageOrderPreviewContent"
    required property OrderHistoryPreview preview
    readonly property real sf: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: preview
    delegate: Item {
        id: row
        required property string kind
        required property string quantity
        required property string text
        required property string price
        required property real indent
        required property bool red
        width: list.width
        height: kind === "break" ? 24 * list.hf : Math.max(label.implicitHeight, 22 * list.hf) + 6 * list.hf
        readonly property color ink: red ? "#D32F2F" : "black"
        KelthText {
            x: 10 * list.sf
            width: 70 * list.sf
            anchors.verticalCenter: parent.verticalCenter
            visible: row.kind === "line"
            text: row.quantity
            font.pixelSize: DesignScale.readable(17)
        }
        KelthText {
            id: label
            x: (80 + row.indent) * list.sf
            width: (350 - row.indent) * list.sf
            anchors.verticalCenter: parent.verticalCenter
            visible: row.kind !== "break"
            wrapMode: Text.Wrap
            text: row.text
            color: row.kind === "line" || row.red ? row.ink : "#444444"
            font.pixelSize: DesignScale.readable(row.kind === "line" ? 17 : 15)
            font.weight: row.kind === "line" ? Font.Bold : Font.Normal
        }
        KelthText {
            x: 430 * list.sf
            width: list.width - x - 10 * list.sf
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            visible: row.price.length > 0
            text: row.price
            color: row.ink
            font.pixelSize: DesignScale.readable(17)
        }
    }
}
