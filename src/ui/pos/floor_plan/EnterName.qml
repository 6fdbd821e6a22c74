import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// One line of text under a title; "confirm" closes with the text, empty or
// not. Enter does not confirm.
Rectangle {
    id: dialog
    objectName: "EnterName"
    required property EnterNameController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 500 * wf
    implicitHeight: column.implicitHeight + 20 * hf
    radius: 5 * wf
    clip: true
    color: "white"

    Column {
        id: column
        width: parent.width
        spacing: 20 * dialog.hf
        Rectangle {
            width: parent.width
            height: 50 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 20 * dialog.wf
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr(dialog.controller.titleKey)
                color: "white"
                font.pixelSize: 20 * dialog.ff
            }
        }
        QQC.TextField {
            id: field
            objectName: "enterNameField"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 40 * dialog.wf
            height: 60 * dialog.hf
            text: dialog.controller.initialText
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: 20 * dialog.ff
            color: Theme.primaryDark
            inputMethodHints: Qt.ImhNoPredictiveText
            focus: true
            Component.onCompleted: forceActiveFocus()
            // Enter stays in the field.
            Keys.onReturnPressed: (event) => { event.accepted = true }
            Keys.onEnterPressed: (event) => { event.accepted = true }
            background: Rectangle {
                radius: 4 * dialog.wf
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? Theme.primaryDark : Theme.primary
            }
        }
        Button {
            objectName: "enterNameConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150 * dialog.wf
            height: 60 * dialog.hf
            text: I18n.tr("confirm")
            fontSize: 20 * dialog.ff
            onPressed: dialog.done(field.text)
        }
    }
}
