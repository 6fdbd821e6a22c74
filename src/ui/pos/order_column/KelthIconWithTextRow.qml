import QtQuick
import Kelth.Controls

// A glyph and a label side by side, the content of the footer's buttons.
Row {
    property int icon: 0
    property string label
    property color ink: "white"
    property real size: 18
    spacing: 8
    KelthIcon { codePoint: parent.icon; color: parent.ink; font.pixelSize: parent.size; anchors.verticalCenter: parent.verticalCenter }
    KelthText { text: parent.label; color: parent.ink; font.pixelSize: parent.size; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
}
