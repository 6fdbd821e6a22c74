import QtQuick
import Kelth.Controls
import Kelth.Pos

// The account's transactions, newest first, under the day filter at the
// right; no column sorts.
Item {
    id: history
    objectName: "CardOrderHouseAccountHistory"
    property CardOrderHouseAccountHistoryController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    PopOverDatePicker {
        id: day
        objectName: "houseAccountHistoryDay"
        anchors.right: parent.right
        anchors.rightMargin: 24 * history.wf
        width: Math.max(360 * history.wf, 280)
        height: Math.max(56 * history.hf, 44)
        showArrowNavigation: true
        showClearButton: false
        controller: history.controller ? history.controller.picker : null
    }
    DataTable {
        objectName: "houseAccountHistoryTable"
        anchors.top: day.bottom
        anchors.topMargin: 12 * history.hf
        x: 24 * history.wf
        width: parent.width - 48 * history.wf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * history.hf
        columns: [
            { title: "cardOrderPage.transactionType", weight: 2, align: "left", sortable: false },
            { title: "cardOrderPage.time", weight: 3, align: "left", sortable: false },
            { title: "cardOrderPage.branch", weight: 3, align: "left", sortable: false },
            { title: "cardOrderPage.creditAdjustment", weight: 2, align: "right", sortable: false },
            { title: "cardOrderPage.creditBalance", weight: 2, align: "right", sortable: false }
        ]
        rows: history.controller ? history.controller.rows : []
        sortColumn: -1
    }
}
