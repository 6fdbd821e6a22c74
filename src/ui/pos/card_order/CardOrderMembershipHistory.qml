import QtQuick
import Kelth.Controls
import Kelth.Pos

// The member's reward ledger: the day filter at the right above the table;
// a header tap asks the cloud for another order.
Item {
    id: view
    objectName: "CardOrderMembershipHistory"
    required property CardOrderMembershipHistoryController history
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    PopOverDatePicker {
        id: picker
        objectName: "membershipHistoryDay"
        anchors.right: parent.right
        width: 320 * view.wf
        height: 48 * view.hf
        controller: view.history.datePicker
        showArrowNavigation: true
        showClearButton: false
    }
    DataTable {
        objectName: "membershipHistoryTable"
        anchors.top: picker.bottom
        anchors.topMargin: 12 * view.hf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12 * view.hf
        width: parent.width
        columns: view.history.columns
        rows: view.history.rows
        sortColumn: view.history.sortColumn
        sortAscending: view.history.sortAscending
        onHeaderTapped: (column) => view.history.headerTapped(column)
    }
}
