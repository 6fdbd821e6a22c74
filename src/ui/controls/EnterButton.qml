import QtQuick
import Kelth.Controls

// The flat enter key with the return arrow; every press reports a new enter key.
Item {
    id: key
    property real iconSize: 30
    property real padding: 0
    signal keyPress(var numberKey)

    Rectangle {
        anchors.fill: parent
        anchors.margins: key.padding
        radius: 8
        color: tap.pressed ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
        KeySymbol { anchors.centerIn: parent; kind: "return"; size: key.iconSize; color: Theme.primaryDark }
        MouseArea { id: tap; objectName: "enterButton"; anchors.fill: parent; onClicked: key.keyPress(KeyPads.enterKey()) }
    }
}
