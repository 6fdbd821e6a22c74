import QtQuick
import QtQuick.Controls
import Kelth.Controls

// The open-item dialog: the name (or note) and, when given, an amount.
Rectangle {
    id: dialog
    objectName: "CustomItemView"
    required property CustomItemViewController controller
    width: 400
    implicitWidth: 400
    implicitHeight: column.implicitHeight + 20
    height: implicitHeight
    radius: 4
    color: "white"
    clip: true
    Column {
        id: column
        width: parent.width
        spacing: 12
        Rectangle {
            width: parent.width; height: 40; color: Theme.primary
            KelthText { anchors.centerIn: parent; width: parent.width - 16; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight; text: dialog.controller.title; color: "white"; font.pixelSize: 20 }
        }
        KelthText { x: 16; width: parent.width - 32; text: dialog.controller.label; font.pixelSize: 20; wrapMode: Text.Wrap }
        Row {
            x: 16
            spacing: 8
            TextField {
                id: name
                objectName: "customItemName"
                width: column.width - 32 - (amount.visible ? amount.width + 8 : 0)
                height: 48
                placeholderText: I18n.tr("optional")
                placeholderTextColor: "#BDBDBD"
                text: dialog.controller.text
                color: Theme.primaryDark
                font.pixelSize: 18
                inputMethodHints: Qt.ImhNoPredictiveText
                focus: true
                onTextEdited: dialog.controller.text = text
                background: Rectangle { border.color: Theme.primary; radius: 4 }
            }
            TextField {
                id: amount
                objectName: "customItemAmount"
                visible: dialog.controller.showAmount
                width: 100
                height: 48
                text: dialog.controller.amountText
                color: Theme.primaryDark
                font.pixelSize: 18
                inputMethodHints: Qt.ImhDigitsOnly
                onTextEdited: dialog.controller.setAmountText(text)
                background: Rectangle { border.color: Theme.primary; radius: 4 }
            }
        }
        KelthText {
            objectName: "customItemRefusal"
            x: 16; width: parent.width - 32
            visible: text !== ""
            text: dialog.controller.refusal
            color: "#D32F2F"; font.pixelSize: 16; wrapMode: Text.Wrap
        }
        Rectangle {
            objectName: "customItemConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150; height: 50; radius: 6; color: Theme.primary
            KelthText { anchors.centerIn: parent; text: dialog.controller.confirmText; color: "white"; font.pixelSize: 18; font.bold: true }
            MouseArea { anchors.fill: parent; onClicked: dialog.controller.confirm() }
        }
    }
}
