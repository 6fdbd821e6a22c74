import QtQuick
import Kelth.Controls

// A table on the small floor plan, placed by the controller: its colour by
// highlight and status, its picture and its name in white.
Rectangle {
    id: tile
    property var entry: ({})
    property real unit: 1
    signal tapped()
    x: entry.x * unit
    y: entry.y * unit
    width: entry.width * unit
    height: entry.height * unit
    radius: 5 * unit
    color: entry.colourKind === "primaryDark" ? Theme.primaryDark
         : entry.colourKind === "status" ? entry.colour : Theme.primary

    Image {
        objectName: "tablePicture"
        anchors.fill: parent
        anchors.margins: 10 * DesignScale.fontFactor
        source: entry.picture || ""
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
        font.pixelSize: 28 * DesignScale.fontFactor
    }
    MouseArea { anchors.fill: parent; onClicked: tile.tapped() }
}
