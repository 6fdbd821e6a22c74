import QtQuick
import Kelth.Controls

// The inline options panel: a row of variants, then the two rows of
// modifier groups (type "0", then type "1"); each row scrolls sideways.
Rectangle {
    id: panel
    objectName: "MiniModifierView"
    required property MiniModifierController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(12, 16 * DesignScale.fontFactor)
    color: "white"
    implicitHeight: rows.implicitHeight + 10 * hf

    component OptionRow: ListView {
        id: row
        property real rowHeight: 45
        property bool variantRow: false
        width: panel.width
        height: count > 0 ? rowHeight * panel.hf : 0
        orientation: ListView.Horizontal
        spacing: 5 * panel.wf
        clip: true
        delegate: Component { OptionButton {
            required property var modelData
            objectName: "option_" + modelData.name
            width: 110 * panel.wf
            height: 45 * panel.hf
            text: modelData.name
            chosen: modelData.chosen
            tint: row.variantRow ? Theme.primary : (modelData.color ? modelData.color : Theme.primaryDark)
            fontSize: panel.fs
            onTapped: row.variantRow ? panel.controller.tapVariant(modelData.id) : panel.controller.tapModifier(modelData.id)
        } }
    }

    Column {
        id: rows
        y: 5 * panel.hf
        spacing: 5 * panel.hf
        OptionRow { objectName: "variantRow"; variantRow: true; model: panel.controller.variants }
        OptionRow { objectName: "plainModifierRow"; rowHeight: 50; model: panel.controller.plainModifiers }
        OptionRow { objectName: "quantityModifierRow"; rowHeight: 50; model: panel.controller.quantityModifiers }
    }
}
