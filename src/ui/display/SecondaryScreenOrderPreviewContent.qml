import QtQuick
import Kelth.Controls
import Kelth.Display

// The order's lines as rows: a line's own row (quantity, name in bold,
// price), then its note, combo parts, options and reductions, each drawn
// by the row type of its kind.
ListView {
    id: content
    objectName: "orderPreviewContent"
    property var rows: null
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: rows
    delegate: Item {
        id: rowEntry
        required property string kind
        required property int level
        required property string qty
        required property string item
        required property string price
        required property bool lineStart
        required property bool lineEnd
        required property int index
        objectName: "orderRow_" + index
        width: content.width
        height: shown.item ? shown.item.height : 0
        Loader {
            id: shown
            width: parent.width
            sourceComponent: {
                switch (rowEntry.kind) {
                case "line": return lineRow
                case "note": return noteRow
                case "combo": return comboRow
                case "modifier": return modifierRow
                case "specialRequest": return requestRow
                case "promotion": return promotionRow
                default: return discountRow
                }
            }
        }
        Component { id: lineRow; OrderPreviewRow { entry: rowEntry; itemWeight: 700 } }
        Component { id: noteRow; OrderPreviewRow { entry: rowEntry; itemSize: 20 } }
        Component { id: comboRow; SecondaryScreenOrderPreviewCombo { entry: rowEntry } }
        Component { id: modifierRow; SecondaryScreenOrderPreviewModifier { entry: rowEntry } }
        Component { id: requestRow; SecondaryScreenOrderPreviewSpecialRequest { entry: rowEntry } }
        Component { id: promotionRow; SecondaryScreenOrderPreviewPromotion { entry: rowEntry } }
        Component { id: discountRow; SecondaryScreenOrderPreviewDiscount { entry: rowEntry } }
    }
}
