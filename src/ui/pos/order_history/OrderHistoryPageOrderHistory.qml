import QtQuick
import Kelth.Controls
import Kelth.Pos

// One past order: the status strip with its type, then the number, the day
// and the total; a tap previews it.
Rectangle {
    id: row
    required property OrderHistoryPageController controller
    required property string orderId
    required property color statusColor
    required property string typeLabel
    required property string orderNumber
    required property string created
    required property string total
    objectName: "historyRow_" + orderId
    width: 165
    height: 150
    color: "white"
    border.width: 1
    border.color: Theme.primary

    Rectangle {
        id: strip
        width: parent.width
        height: 30
        color: row.statusColor
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: row.typeLabel
            color: "white"
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
    }
    Column {
        anchors.top: strip.bottom
        anchors.topMargin: 10
        x: 10
        width: parent.width - 20
        spacing: 8
        KelthIconWithText { width: parent.width; icon: 62233; text: row.orderNumber; fontSize: 16 }
        KelthIconWithText { width: parent.width; icon: 62231; text: row.created; fontSize: 16 }
        KelthIconWithText { width: parent.width; icon: 62229; text: row.total; fontSize: 16 }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: row.controller.pick(row.orderId)
    }
}
