import QtQuick
import Kelth.Controls

// Over a card sale: the card glyph and the request to present the card. It
// has no button; the end of the sale closes it.
Rectangle {
    id: alert
    objectName: "creditCardAlert"
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 560 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight + 80 * u
    radius: 16
    color: "white"
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 60 * alert.u
        spacing: 30 * alert.u
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 62289  // credit-card
            color: Theme.primary
            font.pixelSize: 140 * alert.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.creditCard.insertCard")
            font.pixelSize: 30 * alert.ff
        }
    }
}
