import QtQuick
import Kelth.Controls

// Stands in for a front end or page whose screens are not built yet.
Rectangle {
    id: page
    property string title
    color: "#f4f4f4"

    Text {
        anchors.centerIn: parent
        text: page.title
        textFormat: Text.PlainText
        font.pixelSize: 32
        color: "#333333"
    }
}
