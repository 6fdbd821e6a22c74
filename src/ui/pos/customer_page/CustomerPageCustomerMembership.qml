import QtQuick
import Kelth.Controls
import Kelth.Pos

// The membership block: nothing while its fetch runs; the title with the
// enrolment switch without a member, else the member's rows, the card box
// and the reload button.
Column {
    id: block
    objectName: "CustomerPageCustomerMembership"
    property CustomerMembershipBlock controller
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool member: !!(controller && controller.member)
    visible: !!(controller && !controller.loading)
    spacing: 8 * wf

    Row {
        width: block.width
        height: 56 * block.wf
        spacing: 16 * block.wf
        KelthText {
            objectName: "membershipTitle"
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.membership.title")
            font.pixelSize: 24 * block.ff
            font.bold: true
            color: "#212121"
        }
        CustomerPageBlockSwitch {
            objectName: "membershipSwitch"
            anchors.verticalCenter: parent.verticalCenter
            visible: !block.member
            checked: !!(block.controller && block.controller.switchOn)
            onTapped: block.controller.onToggle()
        }
    }
    CustomerPageBlockRow {
        objectName: "membershipLevel"
        visible: block.member
        width: block.width
        labelWidth: block.labelWidth
        label: I18n.tr("pos.customerPage.membership.membershipLevel")
        value: block.controller ? block.controller.level : ""
    }
    Row {
        visible: block.member
        width: block.width
        CustomerPageBlockRow {
            objectName: "membershipBalance"
            width: block.width / 2
            labelWidth: block.labelWidth
            label: I18n.tr("pos.customerPage.membership.balance")
            value: block.controller ? block.controller.balance : ""
        }
        CustomerPageBlockRow {
            objectName: "membershipPoints"
            width: block.width / 2
            labelWidth: 110 * block.wf
            label: I18n.tr("pos.customerPage.membership.point")
            value: block.controller ? block.controller.points : ""
        }
    }
    Row {
        visible: block.member
        width: block.width
        KelthText {
            width: block.labelWidth
            height: 56 * block.wf
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.membership.memberCard")
            elide: Text.ElideRight
            font.pixelSize: 22 * block.ff
            color: "#333333"
        }
        CustomerPageBlockBox {
            objectName: "membershipCard"
            width: block.width - block.labelWidth
            text: block.controller ? block.controller.card : ""
            onTapped: block.controller.onEditMemberCard()
        }
    }
    Button {
        objectName: "membershipReloadRedeem"
        visible: block.member
        x: block.labelWidth
        width: block.width - block.labelWidth
        height: 60 * block.wf
        text: I18n.tr("pos.customerPage.membership.reloadRedeem")
        fontSize: 22 * block.ff
        onPressed: block.controller.onReload()
    }
}
