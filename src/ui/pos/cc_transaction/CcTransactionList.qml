import QtQuick
import Kelth.Controls
import Kelth.Pos

// The transactions in the shared data table; a tapped row is selected.
Item {
    id: list
    objectName: "CcTransactionList"
    property CcTransactionPageController controller

    DataTable {
        objectName: "ccTransactionTable"
        anchors.fill: parent
        anchors.margins: 12
        columns: list.controller ? list.controller.columns : []
        rows: list.controller ? list.controller.rows : []
        selectedRow: list.controller ? list.controller.selectedRow : -1
        fontSize: DesignScale.readable(18)
        onRowTapped: (row) => list.controller.tapRow(row)
    }
}
