import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order-taking page in the page frame (back button, customer action):
// the order column (header, seat panel and line list, note bar, totals,
// footer), the action column and the menu side. The column's parts go into
// the named slots; until they are given, each slot shows a placeholder.
// Nothing shows but a spinner while the order is being created or locked,
// which starts once the page is built.
PosMainContent {
    id: page
    objectName: "TakingOrderPage"
    required property TakingOrderController controller
    readonly property real wf: DesignScale.widthFactor
    // 70 units, and never narrower than 70 pixels: its labels stay readable.
    readonly property real actionPanelWidth: Math.max(70 * wf, 70)
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    // The order column's slots.
    property Component headerSlot: ColumnSlotPlaceholder { title: "OrderDetailHeader"; implicitHeight: 120 * page.hf }
    property Component seatPanelSlot: ColumnSlotPlaceholder { title: "OrderSeatPanel"; implicitWidth: 60 * page.wf }
    property Component lineListSlot: ColumnSlotPlaceholder { title: "OrderDetailList" }
    property Component footerSlot: ColumnSlotPlaceholder { title: "OrderDetailFooter"; implicitHeight: 140 * page.hf }
    property Component actionPanelSlot: ColumnSlotPlaceholder { title: "TakingOrderActionPanel" }
    // The menu side.
    property Component menuSlot: MenuDetailView { controller: page.controller.menu }

    showBackButton: true
    showCustomerAction: true
    Component.onCompleted: controller.open()

    Rectangle {
        anchors.fill: parent
        color: "white"

        DualRingSpinner {
            objectName: "takingOrderSpinner"
            anchors.centerIn: parent
            visible: page.controller.starting
            running: visible
            color: Theme.primary
        }

        Row {
            objectName: "takingOrderBody"
            anchors.fill: parent
            visible: !page.controller.starting

            Column {
                id: orderColumn
                objectName: "orderColumn"
                width: 340 * page.wf
                height: parent.height
                Loader {
                    id: header
                    objectName: "headerSlot"
                    width: parent.width
                    sourceComponent: page.headerSlot
                }
                Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
                Row {
                    width: parent.width
                    height: orderColumn.height - header.height - 1 - noteBar.height - totals.height - footer.height
                    Loader {
                        id: seatPanel
                        objectName: "seatPanelSlot"
                        active: page.controller.seatPanelVisible
                        visible: active
                        height: parent.height
                        sourceComponent: page.seatPanelSlot
                    }
                    Loader {
                        objectName: "lineListSlot"
                        width: parent.width - (seatPanel.active ? seatPanel.width : 0)
                        height: parent.height
                        sourceComponent: page.lineListSlot
                    }
                }
                Rectangle {
                    id: noteBar
                    objectName: "noteBar"
                    visible: page.controller.note.length > 0
                    width: parent.width
                    height: visible ? noteText.implicitHeight + 12 * page.hf : 0
                    color: Theme.primaryLight
                    KelthText {
                        id: noteText
                        anchors.centerIn: parent
                        width: parent.width - 16 * page.wf
                        wrapMode: Text.Wrap
                        text: page.controller.note
                        font.pixelSize: 16 * page.ff
                    }
                }
                PaymentInfoBlock {
                    id: totals
                    objectName: "orderTotals"
                    x: 12 * page.wf
                    width: parent.width - 24 * page.wf
                    rows: page.controller.paymentInfo
                }
                Loader {
                    id: footer
                    objectName: "footerSlot"
                    width: parent.width
                    sourceComponent: page.footerSlot
                }
            }
            Loader {
                objectName: "actionPanelSlot"
                width: page.actionPanelWidth
                height: parent.height
                sourceComponent: page.actionPanelSlot
            }
            Loader {
                id: menuSide
                objectName: "menuSlot"
                width: parent.width - orderColumn.width - page.actionPanelWidth
                height: parent.height
                // A new generation builds the menu side afresh.
                property int generation: page.controller.menuGeneration
                onGenerationChanged: { active = false; active = true }
                sourceComponent: page.controller.menu ? page.menuSlot : null
            }
        }
    }
}
