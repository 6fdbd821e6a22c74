import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The start-a-new-order row of the payment-road screens: a framed white button at
// the left, its label below the size of the screen's own heading, so that
// the heading under it reads as the screen's.
Rectangle {
    id: row
    objectName: "NewOrderButton"
    property NewOrderController controller: NewOrderController {}
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: parent ? parent.width : 1080 * u
    implicitHeight: 120 * u
    color: "white"

    Rectangle {
        objectName: "newOrderButton"
        anchors.left: parent.left
        anchors.leftMargin: 30 * row.u
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 48 * row.u
        height: Math.max(44, 76 * row.u)
        radius: 16 * row.u
        color: "white"
        border.width: Math.max(1, 2 * row.u)
        border.color: Theme.primary
        KelthText {
            id: label
            objectName: "newOrderLabel"
            anchors.centerIn: parent
            text: I18n.tr("kiosk.startNewOrder")
            color: Theme.primary
            font.pixelSize: 30 * row.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            enabled: !row.controller.guard.busy
            onClicked: row.controller.newOrderClick()
        }
    }
}
