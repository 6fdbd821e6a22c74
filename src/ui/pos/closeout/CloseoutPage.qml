import QtQuick
import Kelth.Controls
import Kelth.Pos

// The close-out page: the options panel and the report, side by side.
PosMainContent {
    id: page
    objectName: "CloseoutPage"
    property CloseoutPageController controller: CloseoutPageController {}
    showBackButton: true

    Rectangle {
        anchors.fill: parent
        color: "#f4f4f4"
        Row {
            anchors.fill: parent
            CloseoutActionView {
                width: parent.width / 2
                height: parent.height
                controller: page.controller
            }
            CloseoutReportView {
                width: parent.width / 2
                height: parent.height
                report: page.controller.report
            }
        }
    }
}
