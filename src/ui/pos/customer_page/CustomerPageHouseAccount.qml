import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The house-account block: nothing while its fetch runs; the title with the
// switch without an account, else the balance, the credit-limit box, the
// billing day and the account-number box.
Column {
    id: block
    objectName: "CustomerPageHouseAccount"
    property CustomerHouseAccountBlock controller
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool account: !!(controller && controller.hasAccount)
    visible: !!(controller && !controller.loading)
    spacing: 8 * wf

    component Label: KelthText {
        width: block.labelWidth
        height: 56 * block.wf
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 22 * block.ff
        color: "#333333"
    }

    Row {
        width: block.width
        height: 56 * block.wf
        spacing: 16 * block.wf
        KelthText {
            objectName: "houseAccountTitle"
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.houseAccount.title")
            font.pixelSize: 24 * block.ff
            font.bold: true
            color: "#212121"
        }
        CustomerPageBlockSwitch {
            objectName: "houseAccountSwitch"
            anchors.verticalCenter: parent.verticalCenter
            visible: !block.account
            checked: !!(block.controller && block.controller.switchOn)
            onTapped: block.controller.onToggle()
        }
    }
    CustomerPageBlockRow {
        objectName: "houseAccountBalance"
        visible: block.account
        width: block.width
        labelWidth: block.labelWidth
        label: I18n.tr("pos.customerPage.houseAccount.balance")
        value: block.controller ? block.controller.balance : ""
    }
    Row {
        visible: block.account
        width: block.width
        Label { text: I18n.tr("pos.customerPage.houseAccount.creditLimit") }
        CustomerPageBlockBox {
            objectName: "houseAccountCreditLimit"
            width: block.width - block.labelWidth
            text: block.controller ? block.controller.creditLimit : ""
            onTapped: block.controller.onEditCreditLimit()
        }
    }
    Row {
        visible: block.account
        width: block.width
        spacing: 12 * block.wf
        Label { text: I18n.tr("pos.customerPage.houseAccount.billingDate") }
        QQC.ComboBox {
            id: days
            objectName: "houseAccountBillingDate"
            width: 160 * block.wf
            height: 56 * block.wf
            font.pixelSize: DesignScale.readable(20)
            model: block.controller ? block.controller.billingDays : []
            currentIndex: block.controller ? block.controller.billingIndex : -1
            displayText: currentIndex < 0 ? "" : currentText
            onActivated: (index) => {
                block.controller.onBillingDateChange(index + 1)
                // The stored day decides; a refused right leaves it.
                currentIndex = Qt.binding(() => block.controller ? block.controller.billingIndex : -1)
            }
        }
        KelthText {
            height: 56 * block.wf
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.houseAccount.dayOfMonth")
            font.pixelSize: 22 * block.ff
            color: "#333333"
        }
    }
    Row {
        visible: block.account
        width: block.width
        Label { text: I18n.tr("pos.customerPage.houseAccount.accountNumber") }
        CustomerPageBlockBox {
            objectName: "houseAccountNumber"
            width: block.width - block.labelWidth
            text: block.controller ? block.controller.accountNumber : ""
            onTapped: block.controller.onEditAccountNumber()
        }
    }
}
