import QtQuick
import Kelth.Controls
import Kelth.Pos

// The rewards a member's points can buy, one row each with its count; the
// close control answers nothing, "Confirm" the choice.
Rectangle {
    id: dialog
    objectName: "membershipRedeemDialog"
    required property MembershipRedeemDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: Math.max(360, 480 * wf)
    implicitHeight: bar.height + body.implicitHeight + confirm.height + 32 * hf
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
        id: body
        anchors.top: bar.bottom
        anchors.topMargin: 12 * dialog.hf
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        spacing: 8 * dialog.hf
        KelthText {
            width: parent.width
            text: I18n.tr("cardOrderPage.eligibleRewards")
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.DemiBold
        }
        KelthText {
            objectName: "redeemMemberPoints"
            width: parent.width
            text: I18n.tr("cardOrderPage.points") + " : " + dialog.controller.pointsText
            font.pixelSize: DesignScale.readable(16)
        }
        Flickable {
            width: parent.width
            height: Math.min(rows.implicitHeight, 360 * dialog.hf)
            contentHeight: rows.implicitHeight
            clip: true
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: dialog.controller.rows
                    delegate: Item {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "redeemRow_" + index
                        width: rows.width
                        height: Math.max(56, 72 * dialog.hf)
                        Item {
                            id: minus
                            objectName: "redeemDecrease_" + row.index
                            width: Math.max(56, 72 * dialog.wf)
                            height: parent.height
                            KelthIcon {
                                anchors.centerIn: parent
                                codePoint: 0xF2C2
                                color: row.modelData.canDecrease ? Theme.primary : "#BDBDBD"
                                font.pixelSize: Math.max(28, 36 * dialog.wf)
                            }
                            MouseArea { anchors.fill: parent; onClicked: dialog.controller.decrease(row.index) }
                        }
                        Column {
                            anchors.left: minus.right
                            anchors.right: plus.left
                            anchors.verticalCenter: parent.verticalCenter
                            KelthText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                text: row.modelData.title
                                font.pixelSize: DesignScale.readable(18)
                                font.weight: Font.DemiBold
                            }
                            KelthText {
                                objectName: "redeemRowPoints_" + row.index
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: row.modelData.pointsText
                                color: "#616161"
                                font.pixelSize: DesignScale.readable(16)
                            }
                        }
                        Item {
                            id: plus
                            objectName: "redeemIncrease_" + row.index
                            anchors.right: parent.right
                            width: Math.max(56, 72 * dialog.wf)
                            height: parent.height
                            KelthIcon {
                                anchors.centerIn: parent
                                codePoint: 0xF2BC
                                color: row.modelData.canIncrease ? Theme.primary : "#BDBDBD"
                                font.pixelSize: Math.max(28, 36 * dialog.wf)
                            }
                            MouseArea { anchors.fill: parent; onClicked: dialog.controller.increase(row.index) }
                        }
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#EEEEEE" }
                    }
                }
            }
        }
    }
    Button {
        id: confirm
        objectName: "redeemConfirm"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(48, 60 * dialog.hf)
        text: I18n.tr("dialog.confirm")
        fontSize: DesignScale.readable(20)
        borderRadius: 0
        onPressed: dialog.done(true)
    }
}
