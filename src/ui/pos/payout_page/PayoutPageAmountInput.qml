import QtQuick
import Kelth.Controls
import Kelth.Pos

// The amount box: "Amount" and the payout's amount; a tap opens the keypad.
Item {
    id: amount
    objectName: "payoutAmount"
    required property PayoutFormController form
    readonly property real wf: DesignScale.widthFactor
    height: 90 * wf

    KelthText {
        id: caption
        width: 220 * amount.wf
        anchors.verticalCenter: parent.verticalCenter
        text: I18n.tr("labels.amount")
        font.pixelSize: 26 * amount.wf
    }
    Rectangle {
        objectName: "payoutAmountBox"
        anchors.left: caption.right
        anchors.leftMargin: 16 * amount.wf
        anchors.right: parent.right
        height: parent.height
        radius: 6 * amount.wf
        border.width: 2
        border.color: Theme.primary
        KelthText {
            objectName: "payoutAmountText"
            anchors.centerIn: parent
            text: amount.form.amountText
            font.pixelSize: 30 * amount.wf
            font.bold: true
        }
        MouseArea { anchors.fill: parent; onClicked: amount.form.onTapAmount() }
    }
}
