import QtQuick
import Kelth.Controls
import Kelth.Display

// One preset tip: its percentage over its amount, marked while it is the tip.
Rectangle {
    id: box
    property var theme: null
    property var tile: ({})
    signal chosen()
    readonly property real u: DesignScale.widthFactor
    readonly property bool marked: tile.marked === true
    width: 220 * u
    height: 150 * u
    radius: 10 * u
    color: marked && theme ? theme.primary : "#F2F2F2"

    Column {
        anchors.centerIn: parent
        spacing: 8 * box.u
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: text.length > 0
            text: box.tile.percent || ""
            color: box.marked ? "white" : "#4A4A4A"
            font.bold: true
            font.pixelSize: 40 * DesignScale.fontFactor
        }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: box.tile.amount || ""
            color: box.marked ? "white" : "#4A4A4A"
            font.pixelSize: 28 * DesignScale.fontFactor
        }
    }
    MouseArea { anchors.fill: parent; onClicked: box.chosen() }
}
