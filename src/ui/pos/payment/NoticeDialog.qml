import QtQuick
import Kelth.Controls
import Kelth.Pos

// Two answers: the first button closes with false, the second with true.
Rectangle {
    id: dialog
    objectName: "noticeDialog"
    required property NoticeDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 400 * wf
    implicitHeight: Math.max(300 * hf, bar.height + message.implicitHeight + 40 * hf + buttons.height)
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar { id: bar; title: I18n.tr("dialog.notice") }
    KelthText {
        id: message
        objectName: "noticeMessage"
        anchors.top: bar.bottom
        anchors.bottom: buttons.top
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: dialog.controller.message
        font.pixelSize: DesignScale.readable(16)
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        height: 60 * dialog.hf
        spacing: 4 * dialog.wf
        Button {
            objectName: "noticeFirst"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: dialog.controller.firstText
            fontSize: DesignScale.readable(20)
            backgroundColor: "white"
            textColor: Theme.primary
            borderRadius: 0
            onPressed: dialog.done(dialog.controller.answer(false))
        }
        Button {
            objectName: "noticeSecond"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: dialog.controller.secondText
            fontSize: DesignScale.readable(20)
            borderRadius: 0
            onPressed: dialog.done(dialog.controller.answer(true))
        }
    }
}
