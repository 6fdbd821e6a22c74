import QtQuick
import Kelth.Controls

// A label at the left, kept whole, and its value at the right, wrapping
// onto a second line rather than cutting the label.
Item {
    id: row
    property string leftText
    property string rightText
    property real fontSize: 16
    implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)

    KelthText {
        id: label
        anchors.left: parent.left
        anchors.top: parent.top
        text: row.leftText
        font.pixelSize: row.fontSize
        font.weight: Font.DemiBold
    }
    KelthText {
        id: value
        anchors.right: parent.right
        anchors.top: parent.top
        width: Math.max(0, row.width - label.implicitWidth - 16)
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: row.rightText
        font.pixelSize: row.fontSize
    }
}
