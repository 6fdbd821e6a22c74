import QtQuick
import Kelth.Controls
import Kelth.Pos

// The outcome of a redemption: the new balances, or the failure mark.
Rectangle {
    id: dialog
    objectName: "membershipRedeemResultDialog"
    required property MembershipRedeemResultController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: Math.max(320, 420 * wf)
    implicitHeight: bar.height + content.implicitHeight + 48 * hf
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar {
        id: bar
        title: I18n.tr("cardOrderPage.redeem")
        closable: true
        onCloseTapped: dialog.done(undefined)
    }
    Column {
        id: content
        anchors.top: bar.bottom
        anchors.topMargin: 24 * dialog.hf
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        spacing: 12 * dialog.hf

        // The failure layout.
        Rectangle {
            objectName: "redeemFailedMark"
            visible: !dialog.controller.success
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72 * dialog.wf
            height: width
            radius: width / 2
            color: "#D32F2F"
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF3D1
                color: "white"
                font.pixelSize: 40 * dialog.wf
            }
        }
        KelthText {
            objectName: "redeemResultText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr(dialog.controller.success ? "cardOrderPage.redeemSuccess" : "cardOrderPage.redeemFailed")
            font.pixelSize: DesignScale.readable(20)
            font.weight: Font.DemiBold
        }
        // The success layout.
        LeftRightText {
            objectName: "redeemNewPoints"
            visible: dialog.controller.success
            width: parent.width
            leftText: I18n.tr("cardOrderPage.newPointBalance")
            rightText: dialog.controller.pointsText
            fontSize: DesignScale.readable(18)
        }
        LeftRightText {
            objectName: "redeemNewCredit"
            visible: dialog.controller.success
            width: parent.width
            leftText: I18n.tr("cardOrderPage.newCreditBalance")
            rightText: dialog.controller.creditText
            fontSize: DesignScale.readable(18)
        }
    }
}
