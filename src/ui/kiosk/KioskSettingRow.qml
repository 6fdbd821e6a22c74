import QtQuick
import Kelth.Controls

// One row of a settings tab: its bold label on the left, its control on the
// right, a thin grey divider under it. A switch's row gives its label the
// room the switch leaves (controlWidth: switchWidth).
Item {
    id: row
    property alias label: caption.text
    property bool divider: true
    default property alias control: slot.data
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real switchWidth: Math.max(100 * u, 64)
    property real controlWidth: width * 0.55
    height: Math.max(90 * u, 60)
    KelthText {
        id: caption
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - row.controlWidth - 20 * row.u
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: "#212121"
        font.weight: Font.Bold
        font.pixelSize: Math.max(26 * row.u, 14)
    }
    Item {
        id: slot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: row.controlWidth
        height: Math.max(60 * row.u, 44)
    }
    Rectangle {
        visible: row.divider
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#E0E0E0"
    }
}
