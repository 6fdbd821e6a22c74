import QtQuick
import Kelth.Controls

// "Notice" with the close glyph, the message, "NO" and "Yes" (in the window's language). Yes answers
// true; NO and the close glyph close it without an answer.
Rectangle {
    id: alert
    property string message
    property real screenWidth: 800
    readonly property real u: DesignScale.fontFactor
    signal yes()
    signal dismissed()

    objectName: "confirmAlert"
    width: Math.max(screenWidth * 0.4, 776 * u)
    height: titleBar.height + body.implicitHeight + 50 * u
    radius: 5 * u
    color: "white"

    Rectangle {
        id: titleBar
        width: parent.width
        height: 100 * alert.u
        radius: alert.radius
        color: Theme.primary
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        KelthText {
            anchors.centerIn: parent
            text: I18n.tr("dialog.notice")
            color: "white"
            font.pixelSize: 30 * alert.u
        }
        KelthIcon {
            objectName: "confirmAlertClose"
            anchors.right: parent.right
            anchors.rightMargin: 15 * alert.u
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF2BA  // close
            color: "white"
            font.pixelSize: 50 * alert.u
            TapArea {
                reach: 20 * alert.u
                onClicked: alert.dismissed()
            }
        }
    }
    Column {
        id: body
        x: 25 * alert.u
        y: titleBar.height + 25 * alert.u
        width: parent.width - 50 * alert.u
        spacing: 30 * alert.u
        KelthText {
            objectName: "confirmAlertText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: alert.message
            font.pixelSize: 30 * alert.u
        }
        Item {
            width: parent.width
            height: 100 * alert.u
            readonly property real buttonWidth: (alert.screenWidth * 0.4 - 70 * alert.u) / 2
            Button {
                objectName: "confirmAlertNo"
                anchors.left: parent.left
                width: parent.buttonWidth
                height: parent.height
                text: I18n.tr("alerts.no")
                fontSize: 30 * alert.u
                textColor: Theme.primary
                backgroundColor: "transparent"
                borderRadius: 5 * alert.u
                elevation: 0
                onPressed: alert.dismissed()
            }
            Button {
                objectName: "confirmAlertYes"
                anchors.right: parent.right
                width: parent.buttonWidth
                height: parent.height
                text: I18n.tr("alerts.yes")
                fontSize: 30 * alert.u
                borderRadius: 5 * alert.u
                elevation: 0
                onPressed: alert.yes()
            }
        }
    }
}
