import QtQuick

// Shown for a route name the table lacks.
Rectangle {
    objectName: "NoRoutePage"
    property alias text: label.text
    color: "white"

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: 24
    }
}
