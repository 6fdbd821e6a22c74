import QtQuick
import Kelth.Controls
import Kelth.Pos

// The preparation minutes asked when an order is accepted: the minutes
// line, the "more" link that shows the eight choices, cancel and confirm.
Rectangle {
    id: dialog
    objectName: "OnlineOrderPrepTimeDialog"
    required property OnlineOrderPrepTimeController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 400 * wf
    implicitHeight: column.height + 32 * hf
    radius: 4
    color: "white"

    Column {
        id: column
        x: 20 * dialog.wf
        y: 16 * dialog.hf
        width: parent.width - 40 * dialog.wf
        spacing: 14 * dialog.hf
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("onlineOrderPage.ept")
            font.pixelSize: DesignScale.readable(22)
            font.weight: Font.Bold
            color: Theme.primary
        }
        KelthText {
            objectName: "prepTimeMinutes"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("labels.minutes", {n: dialog.controller.minutes})
            font.pixelSize: DesignScale.readable(30)
            font.weight: Font.DemiBold
        }
        KelthText {
            objectName: "prepTimeMore"
            visible: !dialog.controller.choicesShown
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("onlineOrderPage.more")
            font.pixelSize: DesignScale.readable(18)
            font.underline: true
            color: Theme.primary
            TapArea {
                reach: 12 * dialog.hf
                onClicked: dialog.controller.showChoices()
            }
        }
        Item {
            visible: dialog.controller.choicesShown
            width: parent.width
            height: visible ? choices.height : 0
            IndividualToggleButtons {
                id: choices
                objectName: "prepTimeChoices"
                anchors.horizontalCenter: parent.horizontalCenter
                // "N mins" in the window's language.
                labels: dialog.controller.choices.map(c => I18n.tr("labels.minutes", {n: parseInt(c)}))
                selectedIndex: dialog.controller.chosenIndex
                buttonsPerRow: 4
                buttonSpacing: 16 * dialog.wf
                buttonWidth: (column.width - 3 * 16 * dialog.wf) / 4
                buttonHeight: 52 * dialog.hf
                buttonBorder: 2
                fontSize: DesignScale.readable(15)
                onPressed: (index) => dialog.controller.choose(index)
            }
        }
        Row {
            width: parent.width
            height: 56 * dialog.hf
            spacing: 12 * dialog.wf
            Button {
                objectName: "prepTimeCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                text: I18n.tr("onlineOrderPage.cancel")
                fontSize: DesignScale.readable(18)
                backgroundColor: "white"
                textColor: Theme.primary
                borderRadius: 4
                onPressed: dialog.done(undefined)
            }
            Button {
                objectName: "prepTimeConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                text: I18n.tr("onlineOrderPage.confirm")
                fontSize: DesignScale.readable(18)
                borderRadius: 4
                onPressed: dialog.done(dialog.controller.confirm())
            }
        }
    }
}
