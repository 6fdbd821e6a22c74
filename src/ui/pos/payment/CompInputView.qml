import QtQuick
import Kelth.Controls
import Kelth.Pos

// The comp reason: the header with its close icon, the amount, the note
// (focused at opening) and confirm, which the controller checks.
Rectangle {
    id: view
    objectName: "compInputView"
    required property CompInputController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 800 * wf
    implicitHeight: header.height + content.implicitHeight + 40 * hf
    radius: 4
    clip: true
    color: "white"

    Rectangle {
        id: header
        width: parent.width
        height: 120 * view.hf
        color: Theme.primary
        KelthText {
            objectName: "compTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * (close.width + 8 * view.wf)
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            text: I18n.tr("payment.compPage.homeComp")
            color: "white"
            font.pixelSize: DesignScale.readable(26)
            font.weight: Font.Bold
        }
        Item {
            id: close
            objectName: "compClose"
            anchors.right: parent.right
            width: Math.min(parent.height, 90 * view.wf)
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62138
                color: "white"
                font.pixelSize: Math.max(20, 40 * DesignScale.fontFactor)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.controller.close()
            }
        }
    }
    Column {
        id: content
        anchors.top: header.bottom
        anchors.topMargin: 20 * view.hf
        x: 40 * view.wf
        width: parent.width - 80 * view.wf
        spacing: 16 * view.hf
        KelthText {
            objectName: "compAmount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.controller.amountText
            color: Theme.primaryDark
            font.pixelSize: DesignScale.readable(30)
            font.weight: Font.DemiBold
        }
        Rectangle {
            objectName: "compNoteField"
            width: parent.width
            height: Math.max(note.implicitHeight + 16 * view.hf, 60 * view.hf)
            radius: 4
            border.width: 2
            border.color: view.controller.error.length > 0 ? "#C62828" : (note.activeFocus ? Theme.primaryDark : Theme.primary)
            TextInput {
                id: note
                objectName: "compNoteInput"
                anchors.fill: parent
                anchors.margins: 8 * view.wf
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: DesignScale.readable(20)
                color: "#222222"
                clip: true
                focus: true
                onAccepted: view.controller.confirm(text)
            }
            KelthText {
                anchors.fill: note
                verticalAlignment: Text.AlignVCenter
                visible: note.text.length === 0
                text: I18n.tr("note")
                color: "#9E9E9E"
                font.pixelSize: DesignScale.readable(20)
            }
        }
        KelthText {
            objectName: "compError"
            visible: view.controller.error.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            text: I18n.tr(view.controller.error)
            color: "#C62828"
            font.pixelSize: DesignScale.readable(16)
        }
        Button {
            objectName: "compConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 300 * view.wf)
            height: 120 * view.hf
            text: I18n.tr("confirm")
            fontSize: DesignScale.readable(24)
            borderRadius: 4
            onPressed: view.controller.confirm(note.text)
        }
    }
    Component.onCompleted: note.forceActiveFocus()
}
