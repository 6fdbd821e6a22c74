import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One combo section: its title and optional or required marker over its
// choices, three to a row; it scrolls with the combo step, not by itself.
Column {
    id: section
    property KioskComboSectionController controller
    property real u: DesignScale.widthFactor
    property string prefix: "kioskCombo"
    readonly property real cellWidth: (width - 2 * 20 * u) / 3
    spacing: 20 * u

    OptionHeader {
        width: parent.width
        u: section.u
        prefix: section.prefix
        title: section.controller ? section.controller.title : ""
        requirementKey: section.controller ? section.controller.requirementKey : ""
        required: section.controller ? section.controller.required : false
        optionalColor: "#222222"
    }

    Grid {
        width: parent.width
        columns: 3
        columnSpacing: 20 * section.u
        rowSpacing: 24 * section.u
        Repeater {
            model: section.controller ? section.controller.choices : null
            delegate: ComboSectionComboItem {
                required property int index
                required property var model
                u: section.u
                prefix: section.prefix
                row: index
                width: section.cellWidth
                name: model.name
                price: model.price
                imageUrl: model.imageUrl
                quantity: model.quantity
                onTapped: section.controller.tileTap(index)
                onAdded: section.controller.addTap(index)
                onRemoved: section.controller.removeTap(index)
            }
        }
    }
}
