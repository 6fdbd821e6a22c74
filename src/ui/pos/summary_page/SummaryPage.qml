import QtQuick
import Kelth.Controls
import Kelth.Pos

// The sales summary: the progress indicator until the report is loaded,
// then the tab row with print and filters, the tab's table and the footer.
PosMainContent {
    id: page
    objectName: "SummaryPage"
    property SummaryPageController controller: SummaryPageController {}
    readonly property real wf: DesignScale.widthFactor

    Item {
        anchors.fill: parent
        DualRingSpinner {
            objectName: "summaryLoading"
            anchors.centerIn: parent
            width: 60 * page.wf; height: width
            visible: page.controller.loading
            running: visible
            color: Theme.primary
        }
        Item {
            anchors.fill: parent
            visible: !page.controller.loading
            SummaryHeader {
                id: header
                width: parent.width
                controller: page.controller
            }
            Loader {
                anchors.top: header.bottom
                anchors.bottom: footer.top
                width: parent.width
                sourceComponent: page.controller.payoutTab ? payoutList : orderList
            }
            Component { id: orderList; SummaryOrderList { controller: page.controller } }
            Component { id: payoutList; SummaryPayoutList { controller: page.controller } }
            SummaryFooter {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                controller: page.controller
                tab: page.controller.tab
            }
        }
    }
    // Over the whole page, the app bar included.
}
