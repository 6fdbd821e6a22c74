import QtQuick
import Kelth.Controls
import Kelth.Pos

// One decoration: a plain box in its colour, or its picture fitted into an
// unfilled box and turned by its rotation. Taps go through to nothing.
Item {
    id: decoration
    property var view: ({})
    x: view.x || 0
    y: view.y || 0
    width: view.width || 0
    height: view.height || 0

    Rectangle {
        anchors.fill: parent
        radius: 5 * DesignScale.widthFactor
        color: decoration.view.plain ? (decoration.view.fill ? decoration.view.fill : Theme.primary) : "transparent"
        clip: true
        Image {
            visible: !decoration.view.plain
            anchors.fill: parent
            source: decoration.view.plain ? "" : (decoration.view.image || "")
            fillMode: Image.PreserveAspectFit
            rotation: decoration.view.rotation || 0
            smooth: true
        }
    }
}
