import QtQuick
import Kelth.Controls
import Kelth.Pos

// The gift-card order history: the date field and the day's orders; a row
// opens its preview.
Item {
    id: tab
    objectName: "CardOrderPageGiftCardHistory"
    required property CardOrderPageGiftCardHistoryController controller
    readonly property real sf: DesignScale.fontFactor

    Component.onCompleted: controller.shown()

    Column {
        anchors.fill: parent
        anchors.margins: 24 * tab.sf
        spacing: 16 * tab.sf
        PopOverDatePicker {
            objectName: "giftCardHistoryDate"
            width: Math.max(320, 440 * tab.sf)
            height: Math.max(44, 56 * tab.sf)
            showArrowNavigation: true
            showClearButton: false
            controller: tab.controller.datePicker
        }
        DataTable {
            objectName: "giftCardHistoryTable"
            width: parent.width
            height: parent.height - Math.max(60, 72 * tab.sf)
            columns: tab.controller.columns
            rows: tab.controller.rows
            onRowTapped: (row) => tab.controller.tapRow(row)
        }
    }
}
