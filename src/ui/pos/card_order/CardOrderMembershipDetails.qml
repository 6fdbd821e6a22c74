import QtQuick
import Kelth.Controls
import Kelth.Pos

// The member's details with the reload and redeem buttons; a spinner while
// no member is known.
Item {
    id: details
    objectName: "CardOrderMembershipDetails"
    required property CardOrderPageMembershipController page
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real rowHeight: 72 * hf
    readonly property real textSize: DesignScale.readable(24)

    DualRingSpinner {
        objectName: "membershipLoading"
        visible: !details.page.hasMember
        anchors.centerIn: parent
    }

    Column {
        visible: details.page.hasMember
        anchors.top: parent.top
        anchors.topMargin: 24 * details.hf
        x: 24 * details.wf
        width: parent.width - 48 * details.wf
        spacing: 8 * details.hf

        Item {
            width: parent.width
            height: details.rowHeight
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.4
                elide: Text.ElideRight
                text: I18n.tr("cardOrderPage.customer")
                font.pixelSize: details.textSize
            }
            Button {
                objectName: "membershipMemberName"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.55
                height: details.rowHeight - 12 * details.hf
                text: details.page.memberName
                fontSize: details.textSize
                backgroundColor: "white"
                textColor: Theme.primary
                borderColor: Theme.primary
                elevation: 0
                onPressed: details.page.changeMemberTapped()
            }
        }
        Repeater {
            model: [
                { name: "level", label: "cardOrderPage.membership", value: details.page.levelName },
                { name: "credit", label: "cardOrderPage.creditBalance", value: details.page.creditText },
                { name: "points", label: "cardOrderPage.points", value: details.page.pointsText }
            ]
            delegate: Item {
                required property var modelData
                width: parent.width
                height: details.rowHeight
                LeftRightText {
                    objectName: "membershipRow_" + parent.modelData.name
                    anchors.fill: parent
                    leftText: I18n.tr(parent.modelData.label)
                    rightText: parent.modelData.value
                    fontSize: details.textSize
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
            }
        }
    }

    Column {
        visible: details.page.hasMember
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 * details.hf
        x: 24 * details.wf
        width: parent.width - 48 * details.wf
        spacing: 16 * details.hf
        Button {
            objectName: "membershipReload"
            width: parent.width
            height: 80 * details.hf
            text: I18n.tr("cardOrderPage.reloadCredits")
            fontSize: details.textSize
            enabled: !details.page.action.busy
            onPressed: details.page.reloadTapped()
        }
        Button {
            objectName: "membershipRedeem"
            width: parent.width
            height: 80 * details.hf
            text: I18n.tr("cardOrderPage.redeemPoints")
            fontSize: details.textSize
            backgroundColor: Theme.primaryDark
            borderColor: Theme.primaryDark
            enabled: !details.page.action.busy
            onPressed: details.page.redeemTapped()
        }
    }
}
