import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The guest's name before the card payment is completed; the keyboard shows
// for the dialog's whole life and confirm needs a name.
DialogWithKeyboard {
    id: dialog
    objectName: "SignaturePageInputNameDialog"
    property SignatureNameDialogController controller
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    keyboardShown: controller ? controller.keyboardShown : true
    field: input

    Rectangle {
        objectName: "nameCard"
        anchors.centerIn: parent
        width: 640 * dialog.u
        height: column.height + 80 * dialog.u
        radius: 24 * dialog.u
        color: "white"
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            anchors.centerIn: parent
            width: 500 * dialog.u
            spacing: 24 * dialog.u
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: I18n.tr("labels.enterNameLine")
                font.pixelSize: 32 * dialog.u
                font.weight: Font.DemiBold
            }
            Rectangle {
                width: parent.width
                height: 80 * dialog.u
                radius: 12 * dialog.u
                color: "#F5F5F5"
                border.width: 2
                border.color: dialog.controller && dialog.controller.showError ? Theme.error : Theme.primary
                TextInput {
                    id: input
                    objectName: "nameField"
                    anchors.fill: parent
                    anchors.leftMargin: 20 * dialog.u
                    anchors.rightMargin: 20 * dialog.u
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font.pixelSize: 32 * dialog.u
                    color: Theme.textSelection
                    inputMethodHints: Qt.ImhNoPredictiveText
                    Component.onCompleted: forceActiveFocus()
                    onTextChanged: if (dialog.controller) dialog.controller.text = text
                }
                KelthText {
                    anchors.fill: input
                    verticalAlignment: Text.AlignVCenter
                    visible: input.text.length === 0
                    text: I18n.tr("kiosk.textEmail.yourName")
                    color: "#9E9E9E"
                    font.pixelSize: 32 * dialog.u
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        input.forceActiveFocus()
                        if (dialog.controller) dialog.controller.fieldTapped()
                    }
                }
            }
            KelthText {
                objectName: "nameError"
                visible: dialog.controller ? dialog.controller.showError : false
                width: parent.width
                wrapMode: Text.Wrap
                text: I18n.tr("kiosk.enterYourName")
                color: Theme.error
                font.pixelSize: 24 * dialog.u
            }
            Button {
                objectName: "nameConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300 * dialog.u
                height: 88 * dialog.u
                text: I18n.tr("confirm")
                fontSize: 34 * dialog.u
                bold: true
                onPressed: if (dialog.controller) dialog.controller.confirm()
            }
        }
    }
}
