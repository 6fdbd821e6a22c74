import QtQuick
import Kelth.Controls

// A flat text button, at least 10 by 10.
Rectangle {
    id: button
    property string text
    property color foregroundColor: Theme.primary
    property color backgroundColor: "transparent"
    property string fontFamily
    property real fontSize: 16
    property int fontWeight: Font.Normal
    property real padding: 8
    signal pressed()

    implicitWidth: Math.max(10, label.implicitWidth + 2 * padding)
    implicitHeight: Math.max(10, label.implicitHeight + 2 * padding)
    color: tap.pressed ? Qt.rgba(foregroundColor.r, foregroundColor.g, foregroundColor.b, 0.12) : backgroundColor

    KelthText {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: button.foregroundColor
        font.family: button.fontFamily.length > 0 ? button.fontFamily : font.family
        font.pixelSize: button.fontSize
        font.weight: button.fontWeight
    }
    TapArea { id: tap; enabled: button.enabled; onClicked: button.pressed() }
}
