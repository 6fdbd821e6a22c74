import QtQuick
import Kelth.Controls

// A dialog body whose own screen comes with a later piece: its name and a
// close button; it closes with no value.
Rectangle {
    id: body
    property string title
    signal done(var value)
    implicitWidth: 400
    implicitHeight: 220
    radius: 4
    color: "white"
    KelthText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 40
        text: body.title
        font.pixelSize: 24
        font.bold: true
    }
    Button {
        objectName: "placeholderClose"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        width: 200; height: 60
        text: I18n.tr("close")
        fontSize: 20
        onPressed: body.done(undefined)
    }
}
