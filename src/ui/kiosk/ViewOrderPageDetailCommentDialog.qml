import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// A line's comment: at most 80 characters on two lines, typed on the
// kiosk's keyboard; confirm sends it and closes at once.
DialogWithKeyboard {
    id: dialog
    objectName: "ViewOrderPageDetailCommentDialog"
    property CommentDialogController controller
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    keyboardShown: controller ? controller.keyboardOpen : false
    field: input

    Rectangle {
        id: card
        objectName: "commentCard"
        anchors.centerIn: parent
        width: 800 * dialog.u
        height: column.height + 80 * dialog.u
        radius: 24 * dialog.u
        color: "white"
        MouseArea { anchors.fill: parent }
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 80 * dialog.u
            spacing: 30 * dialog.u
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: I18n.tr("kiosk.viewOrder.addComment")
                color: Theme.primary
                font.pixelSize: 44 * dialog.u
                font.weight: Font.Bold
            }
            Rectangle {
                width: parent.width
                height: 2 * 44 * dialog.u + 30 * dialog.u
                radius: 12 * dialog.u
                color: "#F5F5F5"
                border.width: 2
                border.color: Theme.primary
                TextEdit {
                    id: input
                    objectName: "commentField"
                    anchors.fill: parent
                    anchors.margins: 15 * dialog.u
                    wrapMode: TextEdit.Wrap
                    clip: true
                    font.pixelSize: 32 * dialog.u
                    color: Theme.textSelection
                    textFormat: TextEdit.PlainText
                    inputMethodHints: Qt.ImhNoPredictiveText
                    Component.onCompleted: forceActiveFocus()
                    onTextChanged: if (dialog.controller && text !== dialog.controller.text) {
                        dialog.controller.text = text
                        if (text !== dialog.controller.text) text = dialog.controller.text
                    }
                    Binding on text { value: dialog.controller ? dialog.controller.text : "" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        input.forceActiveFocus()
                        if (dialog.controller) dialog.controller.fieldTapped()
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40 * dialog.u
                Button {
                    objectName: "commentCancel"
                    width: 300 * dialog.u
                    height: 96 * dialog.u
                    text: I18n.tr("cancel")
                    fontSize: 36 * dialog.u
                    textColor: Theme.primary
                    backgroundColor: "white"
                    onPressed: if (dialog.controller) dialog.controller.cancel()
                }
                Button {
                    objectName: "commentConfirm"
                    width: 300 * dialog.u
                    height: 96 * dialog.u
                    text: I18n.tr("confirm")
                    fontSize: 36 * dialog.u
                    bold: true
                    onPressed: if (dialog.controller) dialog.controller.confirm()
                }
            }
        }
    }
}
