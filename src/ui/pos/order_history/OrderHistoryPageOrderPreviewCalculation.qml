import QtQuick
import Kelth.Controls
import Kelth.Pos

// The totals of the previewed order, the total last, larger and bold.
Rectangle {
    id: totals
    required property OrderHistoryPreview preview
    readonly property real sf: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    implicitHeight: column.height + 16 * hf
    color: Theme.primaryLight

    Column {
        id: column
        x: 16 * totals.sf
        y: 8 * totals.hf
        width: parent.width - 32 * totals.sf
        spacing: 4 * totals.hf
        Repeater {
            model: totals.preview.totals
            delegate: Item {
                required property var modelData
                width: column.width
                height: amount.implicitHeight
                KelthText {
                    anchors.left: parent.left
                    width: parent.width - amount.implicitWidth - 12
                    elide: Text.ElideRight
                    text: parent.modelData.label
                    font.pixelSize: DesignScale.readable(parent.modelData.total ? 22 : 16)
                    font.weight: parent.modelData.total ? Font.Bold : Font.Normal
                    color: parent.modelData.total ? Theme.primaryDark : "black"
                }
                KelthText {
                    id: amount
                    anchors.right: parent.right
                    text: parent.modelData.amount
                    font.pixelSize: DesignScale.readable(parent.modelData.total ? 22 : 16)
                    font.weight: parent.modelData.total ? Font.Bold : Font.Normal
                    color: parent.modelData.total ? Theme.primaryDark : "black"
                }
            }
        }
    }
}
