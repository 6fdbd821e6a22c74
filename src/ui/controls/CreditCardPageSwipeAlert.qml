import QtQuick
import Kelth.Controls

// The insert-card alert: the card glyph over the prompt, nothing to tap.
Rectangle {
    id: alert
    objectName: "CreditCardPageSwipeAlert"
    // Unset: the theme's primary colour.
    property color iconColor: Theme.primary
    readonly property real u: DesignScale.widthFactor
    signal done(var value)
    radius: 10 * u
    color: "white"
    implicitWidth: column.implicitWidth + 200 * u
    implicitHeight: column.implicitHeight + 160 * u
    width: implicitWidth
    height: implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        spacing: 20 * alert.u
        KelthIcon {
            objectName: "swipeAlertGlyph"
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF351
            color: alert.iconColor
            font.pixelSize: 80 * DesignScale.fontFactor
        }
        KelthText {
            objectName: "swipeAlertText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, 660 * alert.u)
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.insertCard")
            font.pixelSize: 45 * DesignScale.fontFactor
        }
    }
}
