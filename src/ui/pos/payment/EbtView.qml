import QtQuick
import Kelth.Controls
import Kelth.Pos

// The EBT tender: the benefit switch, the lines it may pay (food) or the
// check's total and balance (cash), the amount (tapped to lower it), the
// balance inquiry and pay.
Rectangle {
    id: view
    objectName: "ebtView"
    required property EbtViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real textSize: DesignScale.readable(20)
    readonly property real gap: 10 * Math.min(wf, hf)
    readonly property bool food: controller.ebtType === "food"
    color: "white"
    border.color: "#DDDDDD"
    clip: true

    component Half: Rectangle {
        id: half
        property string label
        property bool selected
        signal tapped()
        height: Math.max(48, 56 * view.hf)
        color: selected ? Theme.primaryDark : "white"
        border.color: Theme.primaryDark
        KelthText {
            anchors.fill: parent
            anchors.margins: 4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            text: half.label
            color: half.selected ? "white" : "#222222"
            font.pixelSize: view.textSize
            font.weight: Font.DemiBold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: half.tapped()
        }
    }

    component LineGroup: Column {
        id: group
        property string title
        property string total
        property var lines
        Rectangle {
            width: group.width
            height: Math.max(40, 44 * view.hf)
            color: "#EEEEEE"
            LeftRightText {
                anchors.fill: parent
                padding: 8
                leftText: group.title
                rightText: group.total
                fontSize: DesignScale.readable(18)
                bold: true
            }
        }
        ListView {
            width: group.width
            height: group.height - y
            clip: true
            model: group.lines
            delegate: Row {
                required property var modelData
                width: ListView.view.width
                height: Math.max(36, 40 * view.hf)
                spacing: 8
                KelthText {
                    width: 40 * view.wf
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.modelData.quantity
                    font.pixelSize: DesignScale.readable(18)
                }
                KelthText {
                    width: parent.width - 40 * view.wf - amount.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: parent.modelData.name
                    font.pixelSize: DesignScale.readable(18)
                }
                KelthText {
                    id: amount
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData.amountText
                    font.pixelSize: DesignScale.readable(18)
                }
            }
        }
    }

    TenderViewHeader {
        id: header
        title: I18n.tr("payment.ebtPage.ebtTitle")
        closeName: "ebtClose"
        onClose: view.controller.cancel()
    }
    Column {
        anchors.top: header.bottom
        anchors.topMargin: view.gap
        x: view.gap
        width: parent.width - 2 * view.gap
        height: parent.height - header.height - 2 * view.gap
        spacing: view.gap
        Row {
            width: parent.width
            Half {
                objectName: "ebtFood"
                width: parent.width / 2
                label: I18n.tr("payment.ebtPage.ebtFood")
                selected: view.food
                onTapped: view.controller.setBenefit("food")
            }
            Half {
                objectName: "ebtCash"
                width: parent.width / 2
                label: I18n.tr("payment.ebtPage.ebtCash")
                selected: !view.food
                onTapped: view.controller.setBenefit("cash")
            }
        }
        Item {
            id: body
            width: parent.width
            // What is left once the amount row and the buttons have their room.
            height: Math.max(120, parent.height - 2 * (Math.max(48, 56 * view.hf) + view.gap) - amountRow.height - buttons.height - view.gap)
            Column {
                objectName: "ebtFoodStampItems"
                visible: view.food
                anchors.fill: parent
                spacing: 4
                LineGroup {
                    objectName: "ebtStampGroup"
                    width: parent.width
                    height: (parent.height - 4) / 2
                    title: view.controller.foodTitle
                    total: view.controller.foodTotalText
                    lines: view.controller.foodLines
                }
                LineGroup {
                    objectName: "ebtOtherGroup"
                    width: parent.width
                    height: (parent.height - 4) / 2
                    title: view.controller.otherTitle
                    total: view.controller.otherTotalText
                    lines: view.controller.otherLines
                }
            }
            Column {
                objectName: "ebtCashView"
                visible: !view.food
                anchors.fill: parent
                spacing: view.gap
                LeftRightText {
                    objectName: "ebtTotal"
                    width: parent.width
                    leftText: I18n.tr("payment.ebtPage.total")
                    rightText: view.controller.totalText
                    fontSize: view.textSize
                    bold: true
                }
                LeftRightText {
                    objectName: "ebtBalance"
                    width: parent.width
                    leftText: I18n.tr("payment.ebtPage.balance")
                    rightText: view.controller.balanceText
                    fontSize: view.textSize
                }
            }
        }
        Row {
            id: amountRow
            width: parent.width
            height: Math.max(48, 56 * view.hf)
            Rectangle {
                width: parent.width / 2
                height: parent.height
                color: Theme.primary
                KelthText {
                    anchors.fill: parent
                    anchors.margins: 4
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    text: I18n.tr(view.food ? "payment.ebtPage.ebtFoodAmount" : "payment.ebtPage.ebtCashAmount")
                    color: "white"
                    font.pixelSize: view.textSize
                }
            }
            Rectangle {
                objectName: "ebtAmount"
                width: parent.width / 2
                height: parent.height
                border.color: Theme.primary
                KelthText {
                    objectName: "ebtAmountText"
                    anchors.centerIn: parent
                    text: view.controller.ebtAmountText
                    font.pixelSize: DesignScale.readable(24)
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.controller.enterAmount()
                }
            }
        }
        Row {
            id: buttons
            width: parent.width
            height: Math.max(48, 64 * view.hf)
            spacing: view.gap
            Button {
                objectName: "ebtCheckBalance"
                width: Math.min(200 * view.wf, parent.width * 0.4)
                height: parent.height
                text: I18n.tr("payment.ebtPage.checkEBT")
                fontSize: view.textSize
                borderRadius: 4
                onPressed: view.controller.checkBalance()
            }
            Button {
                objectName: "ebtPay"
                width: parent.width - x
                height: parent.height
                enabled: view.controller.canPay
                opacity: enabled ? 1 : 0.4
                text: I18n.tr("payment.ebtPage.payEBT")
                fontSize: view.textSize
                bold: true
                borderRadius: 4
                onPressed: view.controller.pay()
            }
        }
    }
}
