import QtQuick
import Kelth.Controls

// The settings' switch row: the label at the left, a switch at the right
// that shows the flag it is given; a tap asks for the other value and keeps
// no state of its own.
Item {
    id: row
    objectName: "SettingsPageToggleWidget"
    property string label
    property bool value
    signal changed(bool value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    width: 1448 * u
    height: 138 * u

    KelthText {
        anchors.left: parent.left
        anchors.leftMargin: 48 * row.u
        anchors.right: toggle.left
        anchors.rightMargin: 24 * row.u
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: row.label
        color: "#212121"
        font.pixelSize: 32 * row.u
    }
    Rectangle {
        id: toggle
        objectName: row.objectName + "_switch"
        anchors.right: parent.right
        anchors.rightMargin: 48 * row.u
        anchors.verticalCenter: parent.verticalCenter
        // A switch half again its usual size.
        width: Math.max(1.5 * 60 * row.u * 1.6, 48)
        height: Math.max(1.5 * 36 * row.u * 1.6, 30)
        radius: height / 2
        color: row.value ? Theme.primary : "#E0E0E0"
        border.width: row.value ? 0 : Math.max(1, 2 * row.u)
        border.color: "#9E9E9E"
        Rectangle {
            width: parent.height - 10 * row.u
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: row.value ? parent.width - width - 5 * row.u : 5 * row.u
            color: row.value ? "white" : "#9E9E9E"
        }
        TapArea { reach: 12 * row.u; onClicked: row.changed(!row.value) }
    }
}
