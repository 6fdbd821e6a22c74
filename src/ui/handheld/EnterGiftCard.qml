import QtQuick
import Kelth.Controls

// The gift card's number: the header band, the entry, confirm.
Rectangle {
    id: dialog
    objectName: "enterGiftCard"
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 640 * wf
    implicitHeight: column.implicitHeight
    radius: 4
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        spacing: 24 * dialog.hf
        bottomPadding: 24 * dialog.hf
        Rectangle {
            width: parent.width
            height: 100 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("Enter Gift Card")
                color: "white"
                font.bold: true
                font.pixelSize: 36 * dialog.ff
            }
        }
        InputTextField {
            id: number
            objectName: "giftCardNumber"
            x: 30 * dialog.wf
            width: parent.width - 60 * dialog.wf
            height: Math.max(DesignScale.minTapTarget, 90 * dialog.hf)
            fontSize: 30 * dialog.ff
            autofocus: true
            inputMethodHints: Qt.ImhNone  // sentences start with a capital
        }
        Button {
            objectName: "giftCardConfirm"
            x: 30 * dialog.wf
            width: parent.width - 60 * dialog.wf
            height: Math.max(DesignScale.minTapTarget, 80 * dialog.hf)
            text: I18n.tr("confirm")
            fontSize: 30 * dialog.ff
            noBorder: true
            onPressed: dialog.done(number.text)
        }
    }
}
