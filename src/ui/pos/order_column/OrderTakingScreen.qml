import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order-taking screen of the staff POS: the page with the order
// column's parts in its slots, and the column's dialogs over it. The column
// is the controller's unless one is given.
Item {
    id: screen
    objectName: "OrderTakingScreen"
    required property TakingOrderController controller
    property OrderColumn orderColumn: controller.column

    TakingOrderPage {
        anchors.fill: parent
        controller: screen.controller
        headerSlot: Component { OrderDetailHeader { controller: screen.orderColumn.header } }
        seatPanelSlot: Component { OrderSeatPanel { controller: screen.orderColumn.seatPanel } }
        lineListSlot: Component { OrderDetailList { model: screen.orderColumn.lines } }
        footerSlot: Component { OrderDetailFooter { controller: screen.orderColumn.footer } }
        actionPanelSlot: Component { TakingOrderActionPanel { controller: screen.orderColumn.actionPanel } }
    }
}
