import QtQuick
import Kelth.Controls

// A rubber stamp: a double border (3 and 1 wide, 4 apart) around its
// content, turned by `angle` degrees and drawn at `opacity`.
Item {
    id: stamp
    property real angle: 0
    property color ink: "black"
    default property alias content: inner.data
    rotation: angle
    visible: opacity > 0
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 3
        border.color: stamp.ink
        Rectangle {
            anchors.fill: parent
            anchors.margins: 7
            color: "transparent"
            border.width: 1
            border.color: stamp.ink
            Item { id: inner; anchors.fill: parent }
        }
    }
}
