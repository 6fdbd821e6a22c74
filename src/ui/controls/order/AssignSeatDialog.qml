import QtQuick
import Kelth.Controls

// "Assign item to": one button per seat; a tap closes with its number.
Rectangle {
    id: view
    objectName: "AssignSeatDialog"
    property var seats: []
    signal done(var value)
    implicitWidth: 400
    implicitHeight: 40 + 250 + 20
    radius: 4
    color: "white"
    clip: true
    Rectangle {
        id: band
        width: parent.width
        height: 40
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("assignItemTo"); color: "white"; font.pixelSize: 20 }
    }
    ListView {
        anchors.top: band.bottom
        anchors.topMargin: 10
        x: 20
        width: parent.width - 40
        height: 250
        spacing: 10
        clip: true
        model: view.seats
        delegate: Button {
            required property var modelData
            objectName: "assignSeat_" + modelData.seat
            width: ListView.view.width
            height: 60
            text: modelData.label
            fontSize: 20
            onPressed: view.done(modelData.seat)
        }
    }
}
