import QtQuick
import Kelth.Controls
import Kelth.Pos

// One money amount: the entry in cents, five quick amounts and the keypad;
// confirm closes with the amount, the close glyph with nothing.
Rectangle {
    id: dialog
    objectName: "amountKeypadDialog"
    required property AmountKeypadDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real quickHeight: Math.max(58 * hf, DesignScale.minTapTarget)
    implicitWidth: 400 * wf
    implicitHeight: bar.height + entryLine.height + pads.height + confirm.height
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar {
        id: bar
        title: dialog.controller.title
        closable: true
        onCloseTapped: dialog.done(undefined)
    }
    Row {
        id: entryLine
        anchors.top: bar.bottom
        width: parent.width
        height: 48 * dialog.hf
        Rectangle {
            width: parent.width * 0.55
            height: parent.height
            color: Theme.primary
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                x: 12 * dialog.wf
                width: parent.width - 24 * dialog.wf
                elide: Text.ElideRight
                text: I18n.tr("amount")
                color: "white"
                font.pixelSize: DesignScale.readable(18)
            }
        }
        Item {
            width: parent.width * 0.45
            height: parent.height
            KelthText {
                objectName: "amountText"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 12 * dialog.wf
                width: parent.width - 24 * dialog.wf
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: dialog.controller.amountText
                color: Theme.primaryDark
                font.pixelSize: DesignScale.readable(20)
                font.weight: Font.DemiBold
            }
        }
    }
    Row {
        id: pads
        anchors.top: entryLine.bottom
        width: parent.width
        height: 5 * dialog.quickHeight
        Column {
            id: quick
            width: 100 * dialog.wf
            Repeater {
                model: dialog.controller.suggestions
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "amountQuick_" + index
                    width: quick.width
                    height: dialog.quickHeight
                    color: quickTap.pressed ? Theme.primaryLight : "white"
                    border.width: 1
                    border.color: Theme.primary
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: parent.modelData.text
                        color: Theme.primary
                        font.pixelSize: DesignScale.readable(20)
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        id: quickTap
                        anchors.fill: parent
                        onClicked: dialog.controller.setInput(parent.modelData.cents)
                    }
                }
            }
        }
        Keypad {
            objectName: "amountKeypad"
            spacing: 0
            cellHeight: pads.height / 4
            aspectRatio: (pads.width - quick.width) / 3 / cellHeight
            fontSize: DesignScale.readable(28)
            onKey: (text) => dialog.controller.inputNumber(text)
            onBackspace: dialog.controller.deleteNumber()
        }
    }
    Button {
        id: confirm
        objectName: "amountConfirm"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 60 * dialog.hf
        text: I18n.tr("confirm")
        fontSize: DesignScale.readable(20)
        borderRadius: 0
        onPressed: dialog.done(dialog.controller.confirm())
    }
}
