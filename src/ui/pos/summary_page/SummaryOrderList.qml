import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order table: the header row, a black divider, then the rows of the
// report's orders, made as they scroll into view.
Item {
    id: table
    objectName: "SummaryOrderList"
    required property SummaryPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real markWidth: 30 * wf
    readonly property real cellWidth: (width - markWidth) / 13

    Row {
        id: headerRow
        height: 60 * table.wf
        Item { width: table.markWidth; height: 1 }
        Repeater {
            model: table.controller.orderHeaders
            KelthText {
                required property string modelData
                width: table.cellWidth
                height: headerRow.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr(modelData)
                font.pixelSize: 20 * table.wf
                font.bold: true
            }
        }
    }
    Rectangle { id: divider; anchors.top: headerRow.bottom; width: parent.width; height: 2; color: "black" }
    ListView {
        objectName: "summaryOrderRows"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: table.controller.orders
        delegate: SummaryOrderListRow {
            width: ListView.view.width
            markWidth: table.markWidth
            cellWidth: table.cellWidth
            onTapped: table.controller.tapOrderRow(index)
        }
    }
}
