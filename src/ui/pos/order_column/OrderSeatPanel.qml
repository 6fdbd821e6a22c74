import QtQuick
import Kelth.Controls
import Kelth.Pos

// The seat column beside the order lines: preview, shared seat, the guest
// seats and add seat.
Rectangle {
    id: panel
    objectName: "OrderSeatPanel"
    required property SeatPanelController controller
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 50 * ff
    color: "#F5F5F5"

    Column {
        id: top
        width: parent.width
        spacing: 3
        Rectangle {
            objectName: "seatPreviewButton"
            width: parent.width
            height: 40 * panel.ff
            color: Theme.primaryDark
            Column {
                anchors.centerIn: parent
                KelthIcon { anchors.horizontalCenter: parent.horizontalCenter; codePoint: 0xF30B; color: "white"; font.pixelSize: 16 * panel.ff }
                KelthText { anchors.horizontalCenter: parent.horizontalCenter; text: I18n.tr("preview"); color: "white"; font.pixelSize: 9 * panel.ff }
            }
            MouseArea { anchors.fill: parent; onClicked: panel.controller.openPreview() }
        }
        Rectangle {
            objectName: "sharedSeatButton"
            width: parent.width
            height: 40 * panel.ff
            color: panel.controller.sharedCurrent ? Theme.primaryDark : "white"
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF3DA
                color: panel.controller.sharedCurrent ? "white" : Theme.primaryDark
                font.pixelSize: 20 * panel.ff
            }
            MouseArea { anchors.fill: parent; onClicked: panel.controller.selectShared() }
        }
    }
    ListView {
        objectName: "seatButtons"
        anchors.top: top.bottom
        anchors.topMargin: 3
        anchors.bottom: addSeat.top
        anchors.bottomMargin: 3
        width: parent.width
        clip: true
        spacing: 3
        model: panel.controller.seats
        delegate: Rectangle {
            required property var modelData
            objectName: "seatButton" + modelData.label
            width: ListView.view.width
            height: 40 * panel.ff
            color: modelData.current ? Theme.primaryDark : "white"
            KelthText {
                anchors.centerIn: parent
                text: modelData.label
                color: modelData.current ? "white" : Theme.primaryDark
                font.pixelSize: 20 * panel.ff
            }
            MouseArea { anchors.fill: parent; onClicked: panel.controller.selectSeat(modelData.seat) }
        }
    }
    Rectangle {
        id: addSeat
        objectName: "addSeatButton"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40 * panel.ff
        color: Theme.primary
        KelthIcon { anchors.centerIn: parent; codePoint: 0xF3D4; color: "white"; font.pixelSize: 20 * panel.ff }
        MouseArea { anchors.fill: parent; onClicked: panel.controller.addSeat() }
    }
}
