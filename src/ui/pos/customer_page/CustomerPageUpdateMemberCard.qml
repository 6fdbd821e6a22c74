import QtQuick
import Kelth.Controls
import Kelth.Pos

// The member-card dialog: a field that starts empty; Confirm sets the number
// on the form, the close mark leaves it.
Rectangle {
    id: dialog
    objectName: "CustomerPageUpdateMemberCard"
    required property UpdateMemberCardController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 520 * wf
    implicitHeight: column.implicitHeight + 24 * hf
    radius: 4
    clip: true
    color: "white"

    Connections {
        target: dialog.controller
        function onFinished(number) { dialog.done(number) }
        function onTextChanged() { if (input.text !== dialog.controller.text) input.text = dialog.controller.text }
    }
    Column {
        id: column
        width: parent.width
        spacing: 16 * dialog.hf
        Rectangle {
            width: parent.width
            height: 64 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.left: parent.left
                anchors.leftMargin: 16 * dialog.wf
                anchors.right: close.left
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: I18n.tr("pos.customerPage.membership.updateCard")
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: DesignScale.readable(22)
                font.bold: true
            }
            Rectangle {
                id: close
                objectName: "updateMemberCardClose"
                anchors.right: parent.right
                width: parent.height
                height: parent.height
                color: "transparent"
                KelthText {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: "white"
                    font.pixelSize: DesignScale.readable(24)
                }
                MouseArea { anchors.fill: parent; onClicked: dialog.done(undefined) }
            }
        }
        KelthText {
            x: 16 * dialog.wf
            width: parent.width - 32 * dialog.wf
            wrapMode: Text.Wrap
            text: I18n.tr("pos.customerPage.membership.updateCardHint")
            font.pixelSize: DesignScale.readable(18)
            color: "#424242"
        }
        Rectangle {
            x: 16 * dialog.wf
            width: parent.width - 32 * dialog.wf
            height: Math.max(56 * dialog.hf, input.implicitHeight + 16)
            radius: 4
            border.width: 2
            border.color: input.activeFocus ? Theme.primaryDark : Theme.primary
            TextInput {
                id: input
                objectName: "updateMemberCardInput"
                anchors.fill: parent
                anchors.leftMargin: 12 * dialog.wf
                anchors.rightMargin: clear.width + 12 * dialog.wf
                verticalAlignment: TextInput.AlignVCenter
                font.pixelSize: DesignScale.readable(20)
                clip: true
                focus: true
                onTextEdited: dialog.controller.text = text
                onAccepted: dialog.controller.onUpdateCardNumber()
            }
            Rectangle {
                id: clear
                objectName: "updateMemberCardClear"
                anchors.right: parent.right
                width: visible ? parent.height : 0
                height: parent.height
                visible: input.text.length > 0
                color: "transparent"
                KelthText {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: "#757575"
                    font.pixelSize: DesignScale.readable(20)
                }
                MouseArea { anchors.fill: parent; onClicked: dialog.controller.clear() }
            }
        }
        Button {
            objectName: "updateMemberCardConfirm"
            x: 16 * dialog.wf
            width: parent.width - 32 * dialog.wf
            height: 60 * dialog.hf
            text: I18n.tr("pos.customerPage.confirm")
            fontSize: DesignScale.readable(20)
            onPressed: dialog.controller.onUpdateCardNumber()
        }
    }
    Component.onCompleted: input.forceActiveFocus()
}
