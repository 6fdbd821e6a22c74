import QtQuick
import Kelth.Controls

// One entry of a history row's menu: icon, a gap, label.
Rectangle {
    id: operation
    property int glyph
    property string label
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    width: parent ? parent.width : 380 * wf
    height: 64 * wf
    color: tap.pressed ? "#EEEEEE" : "white"
    border.color: "#E0E0E0"
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 20 * operation.wf
        spacing: 16 * operation.wf
        KelthIcon { codePoint: operation.glyph; color: Theme.primary; font.pixelSize: 26 * operation.wf }
        KelthText { text: operation.label; font.pixelSize: 24 * operation.wf }
    }
    MouseArea { id: tap; anchors.fill: parent; onClicked: operation.tapped() }
}
