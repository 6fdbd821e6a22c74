import QtQuick
import Kelth.Controls

// An option button: filled with its colour when chosen, else white with
// text and border in that colour.
Rectangle {
    id: button
    property string text
    property string second
    property color tint: Theme.primaryDark
    property bool chosen: false
    property real fontSize: 16
    property color restText: tint
    signal tapped()
    radius: 4
    color: chosen ? tint : "white"
    border.color: tint
    border.width: 1
    Column {
        anchors.centerIn: parent
        width: parent.width - 8
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: button.text
            color: button.chosen ? "white" : button.restText
            font.pixelSize: button.fontSize
        }
        KelthText {
            visible: button.second.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: button.second
            color: button.chosen ? "white" : button.restText
            font.pixelSize: button.fontSize * 0.85
        }
    }
    MouseArea { anchors.fill: parent; onClicked: button.tapped() }
}
