import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The start-a-new-order row of the payment-road screens.
Rectangle {
    id: row
    objectName: "NewOrderButton"
    property NewOrderController controller: NewOrderController {}
    readonly property real u: DesignScale.widthFactor
    implicitWidth: parent ? parent.width : 1080 * u
    implicitHeight: 120 * DesignScale.heightFactor
    color: "white"

    Item {
        objectName: "newOrderButton"
        anchors.left: parent.left
        anchors.leftMargin: 30 * row.u
        anchors.verticalCenter: parent.verticalCenter
        width: label.implicitWidth + 40 * row.u
        height: parent.height
        KelthText {
            id: label
            anchors.centerIn: parent
            text: I18n.tr("kiosk.startNewOrder")
            color: Theme.primary
            font.pixelSize: 44 * row.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            enabled: !row.controller.guard.busy
            onClicked: row.controller.newOrderClick()
        }
    }
}
