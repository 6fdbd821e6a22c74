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
        width: Math.max(320, 400 * view.wf)
        height: Math.max(40, 56 * view.hf)
        visible: view.history !== null
        controller: view.history ? view.history.datePicker : null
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
        rowHeight: 56 * view.hf
        headerHeight: 64 * view.hf
        fontSize: DesignScale.readable(18)
        // The tab may drop its history a moment before this view goes.
        columns: view.history ? view.history.columns : []
        rows: view.history ? view.history.rows : []
        sortColumn: view.history ? view.history.sortColumn : -1
        sortAscending: view.history ? view.history.sortAscending : true
        onHeaderTapped: (column) => { if (view.history) view.history.headerTapped(column) }
    }
}
