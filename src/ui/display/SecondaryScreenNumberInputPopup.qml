import QtQuick
import Kelth.Controls
import Kelth.Display

// The display's number pad dialog: the title bar with the close icon, the
// read-only text, the keypad and Confirm. Only its own keys type.
Rectangle {
    id: popup
    objectName: "SecondaryScreenNumberInputPopup"
    required property SecondaryScreenNumberInputPopup controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real side: 420 * u
    width: side
    implicitWidth: side
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 8 * u
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 56 * popup.u
            color: popup.controller.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 100 * popup.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: popup.controller.title
                color: "white"
                font.pixelSize: 22 * popup.ff
                font.bold: true
            }
            KelthIcon {
                objectName: "numberPopupClose"
                anchors.right: parent.right
                anchors.rightMargin: 14 * popup.u
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA
                color: "white"
                font.pixelSize: 26 * popup.ff
                MouseArea { anchors.fill: parent; anchors.margins: -12; onClicked: popup.controller.close() }
            }
        }
        Item { width: 1; height: 14 * popup.u }
        Rectangle {
            x: 20 * popup.u
            width: parent.width - 40 * popup.u
            height: 56 * popup.u
            radius: 4 * popup.u
            border.color: popup.controller.primary
            border.width: 2
            KelthText {
                objectName: "numberPopupText"
                anchors.centerIn: parent
                text: popup.controller.text
                color: popup.controller.primary
                font.pixelSize: 28 * popup.ff
                font.bold: true
            }
        }
        Item { width: 1; height: 10 * popup.u }
        NumberInputPopupKeyboard {
            x: 20 * popup.u
            controller: popup.controller
            keyWidth: (popup.side - 40 * popup.u) / 3
        }
        Item { width: 1; height: 10 * popup.u }
        Rectangle {
            objectName: "numberPopupConfirm"
            x: 20 * popup.u
            width: parent.width - 40 * popup.u
            height: 56 * popup.u
            radius: 6 * popup.u
            color: popup.controller.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("confirm")
                color: "white"
                font.pixelSize: 22 * popup.ff
                font.bold: true
            }
            MouseArea { anchors.fill: parent; onClicked: popup.controller.confirm() }
        }
        Item { width: 1; height: 16 * popup.u }
    }
}
