import QtQuick
import Kelth.Controls

// A decoration on the small floor plan: its own colour for the plain kinds,
// else its picture; no text and no tap.
Rectangle {
    id: tile
    property var entry: ({})
    property real unit: 1
    x: entry.x * unit
    y: entry.y * unit
    width: entry.width * unit
    height: entry.height * unit
    radius: 5 * unit
    color: entry.fill ? entry.fill : "transparent"

    Image {
        anchors.fill: parent
        anchors.margins: 10 * DesignScale.fontFactor
        visible: !!entry.picture
        source: entry.picture || ""
        fillMode: Image.PreserveAspectFit
    }
}
