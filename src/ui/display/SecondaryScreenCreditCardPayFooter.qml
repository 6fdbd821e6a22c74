import QtQuick
import Kelth.Controls
import Kelth.Display

// Cancel on the left, pay on the right.
Item {
    id: footer
    objectName: "SecondaryScreenCreditCardPayFooter"
    required property SecondaryScreenCreditCardController controller
    readonly property real u: DesignScale.widthFactor
    Button {
        objectName: "cardCancel"
        anchors.left: parent.left
        anchors.leftMargin: 100 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 260 * footer.u
        height: 80 * footer.u
        text: I18n.tr("kiosk.creditCard.cancel")
        fontSize: 32 * DesignScale.fontFactor
        textColor: footer.controller.primary
        backgroundColor: "white"
        borderColor: "#A0A0A0"
        borderRadius: 10 * footer.u
        onPressed: footer.controller.cancelTap()
    }
    Button {
        objectName: "cardPay"
        anchors.right: parent.right
        anchors.rightMargin: 100 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 260 * footer.u
        height: 80 * footer.u
        text: I18n.tr("kiosk.creditCard.pay")
        fontSize: 32 * DesignScale.fontFactor
        backgroundColor: footer.controller.primary
        borderColor: footer.controller.primary
        borderRadius: 10 * footer.u
        onPressed: footer.controller.payTap()
    }
}
