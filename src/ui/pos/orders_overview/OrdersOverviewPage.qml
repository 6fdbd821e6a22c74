import QtQuick
import Kelth.Controls
import Kelth.Pos

// The orders overview: the order-type bar, the card grid and the footer in
// one column; the search panel lies over the bottom of the page while shown.
// A tap anywhere else on the page hides it.
PosMainContent {
    id: page
    objectName: "OrdersOverviewPage"
    required property OrdersOverviewPageController controller

    Rectangle {
        anchors.fill: parent
        color: "#F4F4F4"

        MouseArea {
            anchors.fill: parent
            onClicked: page.controller.hideSearch()
        }
        OrdersOverviewPageHeader {
            id: header
            width: parent.width
            controller: page.controller
        }
        OrdersOverviewPageOrders {
            anchors.top: header.bottom
            anchors.bottom: footer.top
            width: parent.width
            controller: page.controller
        }
        OrdersOverviewPageFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            controller: page.controller
        }
        Loader {
            // Made anew at each showing, as the range control's own label is.
            anchors.bottom: footer.top
            width: parent.width
            active: page.controller.searchShown
            sourceComponent: OrdersOverviewPageSearch {
                controller: page.controller
            }
        }
    }
}
