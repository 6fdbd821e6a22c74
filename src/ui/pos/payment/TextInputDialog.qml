import QtQuick
import Kelth.Controls
import Kelth.Pos

// One line of text: "Confirm" and Enter close with the text (even empty),
// "Cancel" with nothing.
Rectangle {
    id: dialog
    objectName: "textInputDialog"
    required property TextInputDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 400 * wf
    implicitHeight: Math.max(300 * hf, bar.height + message.implicitHeight + field.height + 48 * hf + buttons.height)
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar { id: bar; title: dialog.controller.title }
    KelthText {
        id: message
        objectName: "textInputMessage"
        anchors.top: bar.bottom
        anchors.topMargin: 12 * dialog.hf
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: dialog.controller.message
        font.pixelSize: DesignScale.readable(16)
    }
    Rectangle {
        id: field
        objectName: "textInputField"
        anchors.top: message.bottom
        anchors.topMargin: 12 * dialog.hf
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        height: Math.max(input.implicitHeight + 16 * dialog.hf, 56 * dialog.hf)
        radius: 4
        border.width: 2
        border.color: input.activeFocus ? Theme.primaryDark : Theme.primary
        TextInput {
            id: input
            objectName: "textInputInput"
            anchors.fill: parent
            anchors.margins: 8 * dialog.wf
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: DesignScale.readable(18)
            color: Theme.textSelection
            clip: true
            focus: true
            onTextEdited: dialog.controller.text = text
            onAccepted: dialog.done(dialog.controller.submit(text))
        }
        KelthText {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            visible: input.text.length === 0
            text: dialog.controller.hint
            color: "#9E9E9E"
            font.pixelSize: DesignScale.readable(18)
        }
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        height: 60 * dialog.hf
        spacing: 4 * dialog.wf
        Button {
            objectName: "textInputCancel"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: I18n.tr("cancel")
            fontSize: DesignScale.readable(20)
            backgroundColor: "white"
            textColor: Theme.primary
            borderRadius: 0
            onPressed: dialog.done(undefined)
        }
        Button {
            objectName: "textInputConfirm"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: I18n.tr("confirm")
            fontSize: DesignScale.readable(20)
            borderRadius: 0
            onPressed: dialog.done(dialog.controller.confirm())
        }
    }
    Component.onCompleted: input.forceActiveFocus()
}
