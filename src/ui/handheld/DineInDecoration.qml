import QtQuick
import Kelth.Controls

// A decoration on the handheld's plan: its own colour for the plain kinds,
// else its picture; no text and no tap.
Rectangle {
    id: tile
    property var entry: ({})
    property real unit: 1
    x: entry.x * unit
    y: entry.y * unit
    width: entry.width * unit
    height: entry.height * unit
    color: entry.fill ? entry.fill : "transparent"

    Image {
        objectName: "decorationPicture"
        anchors.fill: parent
        visible: !!entry.picture
        source: entry.picture || ""
        sourceSize.width: 256
        fillMode: Image.PreserveAspectFit
    }
}
