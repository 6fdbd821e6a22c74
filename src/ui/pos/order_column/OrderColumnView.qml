import QtQuick
import Kelth.Controls
import Kelth.Pos

// The whole order column: header, seat panel beside the lines, the totals
// slot, the footer, and the action panel at its right edge; the column's
// dialogs over it all.
Item {
    id: column
    objectName: "OrderColumnView"
    required property OrderColumn orderColumn
    property Component totals: null
    readonly property real ff: DesignScale.fontFactor

    TakingOrderActionPanel {
        id: actions
        anchors.right: parent.right
        width: 70 * DesignScale.widthFactor
        height: parent.height
        controller: column.orderColumn.actionPanel
    }
    Item {
        id: main
        anchors.left: parent.left
        anchors.right: actions.left
        height: parent.height
        OrderDetailHeader {
            id: header
            width: parent.width
            height: implicitHeight
            controller: column.orderColumn.header
        }
        OrderSeatPanel {
            id: seats
            visible: column.orderColumn.seatPanel.shown
            anchors.top: header.bottom
            anchors.bottom: totalsSlot.top
            width: visible ? implicitWidth : 0
            controller: column.orderColumn.seatPanel
        }
        OrderDetailList {
            anchors.top: header.bottom
            anchors.bottom: totalsSlot.top
            anchors.left: seats.right
            anchors.right: parent.right
            model: column.orderColumn.lines
        }
        Loader {
            id: totalsSlot
            anchors.bottom: footer.top
            width: parent.width
            height: item ? item.implicitHeight : 0
            sourceComponent: column.totals
        }
        OrderDetailFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: implicitHeight
            controller: column.orderColumn.footer
        }
    }
}
