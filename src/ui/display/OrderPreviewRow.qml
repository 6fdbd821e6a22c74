import QtQuick
import Kelth.Controls
import Kelth.Display

// One row of the order preview in its three columns (20 inset, Qty 70,
// Item 350 less 12 per level, Price the rest), with the line's margin of 12
// above its first row and below its last.
Item {
    id: row
    // The row's entry of the rows model (kind, level, qty, item, price,
    // lineStart, lineEnd, index).
    property var entry: null
    readonly property int level: entry ? entry.level : 0
    readonly property string qty: entry ? entry.qty : ""
    readonly property string item: entry ? entry.item : ""
    readonly property string price: entry ? entry.price : ""
    readonly property bool lineStart: entry ? entry.lineStart : false
    readonly property bool lineEnd: entry ? entry.lineEnd : false
    property color textColor: "#222222"
    property int itemSize: 23
    property int priceSize: 23
    property int itemWeight: 400
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real topGap: lineStart ? 12 * u : 0
    width: entry ? entry.width : 560 * u
    height: topGap + Math.max(itemText.implicitHeight, qtyText.implicitHeight) + (lineEnd ? 12 * u : 0)

    KelthText {
        id: qtyText
        x: 20 * row.u
        y: row.topGap
        width: 70 * row.u
        text: row.qty
        color: row.textColor
        font.pixelSize: 23 * row.ff
    }
    KelthText {
        id: itemText
        objectName: "orderRowItem"
        x: (20 + 70 + row.level * 12) * row.u
        y: row.topGap
        width: (350 - row.level * 12) * row.u
        wrapMode: Text.Wrap
        text: row.item
        color: row.textColor
        font.weight: row.itemWeight
        font.pixelSize: row.itemSize * row.ff
    }
    KelthText {
        objectName: "orderRowPrice"
        x: (20 + 70 + 350) * row.u
        y: row.topGap
        width: row.width - x - 10 * row.u
        elide: Text.ElideLeft
        text: row.price
        color: row.textColor
        font.pixelSize: row.priceSize * row.ff
    }
}
