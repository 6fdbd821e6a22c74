import QtQuick
import Kelth.Controls

// An on/off switch that only shows its flag; a tap asks for the change.
Rectangle {
    id: toggle
    property bool checked: false
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    width: Math.max(84 * wf, 64)
    height: Math.max(44 * wf, 34)
    radius: height / 2
    color: checked ? Theme.primary : "#BDBDBD"
    Rectangle {
        width: parent.height - 8 * toggle.wf
        height: width
        radius: width / 2
        y: 4 * toggle.wf
        x: toggle.checked ? toggle.width - width - 4 * toggle.wf : 4 * toggle.wf
        color: "white"
    }
    MouseArea { anchors.fill: parent; onClicked: toggle.tapped() }
}
