import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// An option group under its header: the title on the left, optional or
// required on the right, and its tiles four to a row. It does not scroll by
// itself. Cells are `cellRatio` wide to high, or square.
Column {
    id: view
    property KioskOptionGroup group
    property real u: DesignScale.widthFactor
    property string prefix: "kioskOption"
    property real cellRatio: 1
    property bool square: false
    property real rowGap: 20 * u
    readonly property int kind: view.group ? view.group.kind : KioskOptionGroup.Empty
    readonly property bool highlightTiles: kind === KioskOptionGroup.Variant || kind === KioskOptionGroup.Request
                                           || kind === KioskOptionGroup.Size
    readonly property bool quantities: view.group !== null && view.group.allowSameOption
                                       && kind === KioskOptionGroup.Option
    readonly property real cellWidth: (width - 3 * 20 * u) / 4
    signal tapped(int row)
    signal added(int row)
    signal removed(int row)
    spacing: 20 * u

    OptionHeader {
        objectName: view.prefix + "Header"
        width: parent.width
        u: view.u
        prefix: view.prefix
        title: view.group ? view.group.title : ""
        requirementKey: view.group ? view.group.requirementKey : ""
        required: view.group ? view.group.required : false
    }

    Grid {
        id: grid
        width: parent.width
        columns: 4
        columnSpacing: 20 * view.u
        rowSpacing: view.rowGap
        Repeater {
            model: view.group ? view.group.tiles : null
            delegate: OptionTile {
                required property int index
                required property var model
                u: view.u
                name: model.name
                price: model.price
                chosen: model.chosen
                quantity: model.quantity
                nameFont: model.nameFont
                prefix: view.prefix
                row: index
                width: view.cellWidth
                // Square up to the tile's own height, so a wide screen leaves no gaps.
                height: view.square ? Math.min(view.cellWidth, 240 * view.u) : view.cellWidth / Math.max(0.1, view.cellRatio)
                highlight: view.highlightTiles
                quantities: view.quantities
                onTapped: view.tapped(index)
                onAdded: view.added(index)
                onRemoved: view.removed(index)
            }
        }
    }
}
