import QtQuick
import Kelth.Controls

// An on/off switch at the right of its row (as wide as the row's
// switchWidth); a locked one takes no tap.
Rectangle {
    id: toggle
    property bool on
    property bool locked: false
    signal toggled()
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    x: parent ? parent.width - width : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: Math.max(100 * u, 64)
    height: Math.max(52 * u, 34)
    radius: height / 2
    color: on ? Theme.primary : "#BDBDBD"
    opacity: locked ? 0.5 : 1
    Rectangle {
        width: parent.height - 8
        height: width
        radius: width / 2
        y: 4
        x: toggle.on ? parent.width - width - 4 : 4
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -10
        enabled: !toggle.locked
        onClicked: toggle.toggled()
    }
}
