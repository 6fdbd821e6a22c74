import QtQuick
import Kelth.Controls
import Kelth.Pos

// Marks a part of the order column that is not built yet.
Rectangle {
    property string title
    color: "#F4F4F4"
    border.color: "#DDDDDD"
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: parent.title
        color: "#9E9E9E"
        font.pixelSize: 14 * DesignScale.fontFactor
    }
}
