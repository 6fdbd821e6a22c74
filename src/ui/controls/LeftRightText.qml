import QtQuick
import Kelth.Controls

// One row: a text at the left edge and a text at the right edge.
Item {
    id: row
    property string leftText
    property string rightText
    property real fontSize: 16
    property color color: "#222222"
    property bool bold: false
    // A weight of its own (Font.DemiBold ...) in place of `bold`.
    property int weight: bold ? Font.Bold : Font.Normal
    property real padding: 0

    implicitWidth: left.implicitWidth + right.implicitWidth + 16 + 2 * padding
    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight) + 2 * padding

    KelthText {
        id: left
        anchors.left: parent.left
        anchors.leftMargin: row.padding
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, parent.width - right.width - 2 * row.padding - 8)
        elide: Text.ElideRight
        text: row.leftText
        color: row.color
        font.pixelSize: row.fontSize
        font.weight: row.weight
    }
    KelthText {
        id: right
        anchors.right: parent.right
        anchors.rightMargin: row.padding
        anchors.verticalCenter: parent.verticalCenter
        text: row.rightText
        color: row.color
        font.pixelSize: row.fontSize
        font.weight: row.weight
    }
}
