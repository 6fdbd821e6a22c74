import QtQuick
import Kelth.Controls

// FailedAlert, InfoAlert and SuccessfulAlert: the status icon, the message
// and "OK" on a card in the alert's colours (DialogService gives them).
Rectangle {
    id: alert
    property string message
    property color statusColor: "#E95852"
    property color cardColor: "white"
    property int icon: 0
    property bool iconAtTop: false
    property real widthFraction: 0.27
    property real screenWidth: 800
    readonly property real u: DesignScale.fontFactor
    signal ok()

    objectName: "statusAlert"
    width: screenWidth * widthFraction
    height: 25 * u + row.height + 20 * u + 50 * u + 25 * u
    radius: 10 * u
    color: cardColor

    Item {
        id: row
        x: 25 * alert.u
        y: 25 * alert.u
        width: alert.width - 50 * alert.u
        height: Math.max(glyph.implicitHeight, text.implicitHeight)
        KelthIcon {
            id: glyph
            objectName: "alertIcon"
            y: alert.iconAtTop ? 0 : (row.height - implicitHeight) / 2
            codePoint: alert.icon
            color: alert.statusColor
            font.pixelSize: 45 * alert.u
        }
        KelthText {
            id: text
            objectName: "alertText"
            x: glyph.implicitWidth + 20 * alert.u
            y: alert.iconAtTop ? 0 : (row.height - implicitHeight) / 2
            width: row.width - x
            text: alert.message
            wrapMode: Text.Wrap
            font.bold: true
            font.pixelSize: 25 * alert.u
        }
    }
    Button {
        objectName: "alertOk"
        anchors.right: parent.right
        anchors.rightMargin: 25 * alert.u
        y: row.y + row.height + 20 * alert.u
        width: 100 * alert.u
        height: 50 * alert.u
        text: "OK"
        fontSize: 20 * alert.u
        borderRadius: 5 * alert.u
        backgroundColor: alert.statusColor
        borderColor: alert.statusColor
        elevation: 0
        onPressed: alert.ok()
    }
}
