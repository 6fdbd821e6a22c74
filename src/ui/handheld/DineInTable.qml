import QtQuick
import Kelth.Controls

// A table on the handheld's plan, placed by the controller: its status
// colour (the primary colour without one), its picture and its name in white.
Rectangle {
    id: tile
    property var entry: ({})
    property real unit: 1
    signal tapped()
    x: entry.x * unit
    y: entry.y * unit
    width: entry.width * unit
    height: entry.height * unit
    color: entry.colour ? entry.colour : Theme.primary

    Image {
        objectName: "tablePicture"
        anchors.fill: parent
        source: entry.picture || ""
        sourceSize.width: 256
        fillMode: Image.PreserveAspectFit
    }
    KelthText {
        objectName: "tableName"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: entry.name || ""
        color: "white"
        font.weight: Font.Bold
        font.pixelSize: 24 * DesignScale.fontFactor
    }
    TapArea { onClicked: tile.tapped() }
}
