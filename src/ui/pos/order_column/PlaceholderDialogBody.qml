import QtQuick
import Kelth.Controls

// A dialog body whose own screen is not built yet: says so, in the staff's
// language, with a close button; it closes with no value.
Rectangle {
    id: body
    signal done(var value)
    implicitWidth: 400
    implicitHeight: 220
    radius: 4
    color: "white"
    KelthText {
        objectName: "placeholderText"
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        y: 40
        text: I18n.tr("notAvailableYet")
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
