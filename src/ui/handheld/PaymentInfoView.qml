import QtQuick
import Kelth.Controls

// The handheld's amounts block: eight cells in two columns, each a label
// and its money value, as the owner's controller gives them.
Grid {
    id: info
    property var cells: []
    readonly property real ff: DesignScale.fontFactor
    columns: 2
    columnSpacing: 12 * DesignScale.widthFactor
    readonly property real cellWidth: (width - columnSpacing) / 2

    Repeater {
        model: info.cells
        delegate: PaymentInfoText {
            width: info.cellWidth
            // Four rows fit the block's height on a wide window.
            height: Math.max(implicitHeight, info.height > 0 ? Math.min(info.cellWidth / 9, info.height / 4) : info.cellWidth / 9)
            label: modelData.empty ? "" : I18n.tr(modelData.key)
            value: modelData.value
            isBold: modelData.bold
            baseFontSize: modelData.size * info.ff
            color: modelData.tone === "error" ? Theme.error
                 : modelData.tone === "light" ? "white"
                 : modelData.tone === "total" ? Theme.primaryDark
                 : Theme.textSelection
        }
    }
}
