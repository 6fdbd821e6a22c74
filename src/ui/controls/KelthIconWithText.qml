import QtQuick
import Kelth.Controls

// A glyph, 8 units of space and a text cut with an ellipsis, in one style.
Item {
    id: row
    property int icon: 0
    property string text
    property real fontSize: 16
    property color color: "#222222"

    implicitWidth: glyph.implicitWidth + 8 + label.implicitWidth
    implicitHeight: Math.max(glyph.implicitHeight, label.implicitHeight)
    KelthIcon {
        id: glyph
        anchors.verticalCenter: parent.verticalCenter
        codePoint: row.icon
        color: row.color
        font.pixelSize: row.fontSize
    }
    KelthText {
        id: label
        anchors.left: glyph.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: row.text
        color: row.color
        font.pixelSize: row.fontSize
    }
}
