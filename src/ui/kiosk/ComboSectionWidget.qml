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

    Item {
        width: parent.width
        height: Math.max(title.implicitHeight, marker.implicitHeight)
        KelthText {
            id: title
            objectName: section.prefix + "Title"
            anchors.left: parent.left
            anchors.right: marker.left
            anchors.rightMargin: 16 * section.u
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: section.controller ? section.controller.title : ""
            font.pixelSize: 40 * section.u
            font.weight: Font.Bold
        }
        KelthText {
            id: marker
            objectName: section.prefix + "Marker"
            anchors.right: parent.right
            anchors.verticalCenter: title.verticalCenter
            text: section.controller ? I18n.tr(section.controller.requirementKey) : ""
            color: section.controller && section.controller.required ? Theme.primaryDark : "#222222"
            font.pixelSize: 32 * section.u
        }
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
