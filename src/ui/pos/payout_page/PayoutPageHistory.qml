import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The payouts of a day: the date control above the table; the table is
// 2,300 units wide and scrolls sideways on a narrower page.
Item {
    id: historyView
    objectName: "PayoutPageHistory"
    required property PayoutHistoryController history
    readonly property real wf: DesignScale.widthFactor
    readonly property real tableWidth: 2300 * wf

    PayoutPageDatePicker {
        id: picker
        anchors.right: parent.right
        anchors.rightMargin: 60 * historyView.wf
        history: historyView.history
    }
    Flickable {
        id: scroller
        objectName: "payoutHistoryScroller"
        anchors.top: picker.bottom
        anchors.topMargin: 20 * historyView.wf
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: historyView.tableWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        QQC.ScrollBar.horizontal: QQC.ScrollBar { policy: QQC.ScrollBar.AlwaysOn }
        PayoutPageHistoryTableHeader {
            id: tableHeader
            history: historyView.history
        }
        ListView {
            objectName: "payoutHistoryRows"
            anchors.top: tableHeader.bottom
            width: historyView.tableWidth
            height: scroller.height - tableHeader.height - 20 * historyView.wf
            clip: true
            model: historyView.history.rows
            delegate: PayoutPageHistoryRow {
                history: historyView.history
                columns: historyView.history.tableHeader
            }
        }
    }
}
