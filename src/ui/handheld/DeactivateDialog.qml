import QtQuick
import Kelth.Controls

// The deactivation question: one "Deactivate"; a tap beside it keeps the
// terminal as it is. Fixed English, as the terminal page.
Rectangle {
    id: card
    objectName: "DeactivateDialog"
    signal done(var value)
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 600 * u
    implicitHeight: column.implicitHeight + 80 * u
    radius: 16 * u
    color: "white"

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 40 * card.u
        spacing: 30 * card.u
        KelthText {
            objectName: "deactivateTitle"
            width: parent.width
            text: "Deactivate Terminal"
            font.pixelSize: 36 * card.ff
            font.bold: true
            color: "#222222"
        }
        KelthText {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "If you do not think you will use this app again and would like your terminal deactivated"
            font.pixelSize: 28 * card.ff
            color: "#444444"
        }
        Item {
            width: parent.width
            height: 80 * card.u
            Rectangle {
                objectName: "deactivateConfirm"
                anchors.right: parent.right
                width: confirmText.implicitWidth + 60 * card.u
                height: parent.height
                radius: 8 * card.u
                color: "transparent"
                KelthText {
                    id: confirmText
                    anchors.centerIn: parent
                    text: "Deactivate"
                    font.pixelSize: 30 * card.ff
                    font.bold: true
                    color: Theme.error
                }
                MouseArea { anchors.fill: parent; onClicked: card.done(true) }
            }
        }
    }
}
