import QtQuick
import Kelth.Controls
import Kelth.Tablet

// Cancel back to the payment page and pay.
Rectangle {
    id: footer
    property TabletCreditCardFooterController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    width: parent ? parent.width : 0
    height: 190 * u
    color: "white"
    Rectangle { width: parent.width; height: 2; color: "#DDDDDD" }

    Button {
        objectName: "creditCardCancel"
        anchors.left: parent.left
        anchors.leftMargin: 60 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 420 * footer.u
        height: Math.max(120 * footer.u, DesignScale.minTapTarget)
        text: I18n.tr("kiosk.creditCard.cancel")
        fontSize: 42 * footer.ff
        bold: true
        borderRadius: 16 * footer.u
        backgroundColor: "white"
        textColor: Theme.primary
        onPressed: if (footer.controller) footer.controller.cancel()
    }
    Button {
        objectName: "creditCardPay"
        anchors.right: parent.right
        anchors.rightMargin: 60 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 420 * footer.u
        height: Math.max(120 * footer.u, DesignScale.minTapTarget)
        text: I18n.tr("kiosk.creditCard.pay")
        fontSize: 42 * footer.ff
        bold: true
        borderRadius: 16 * footer.u
        backgroundColor: Theme.primary
        textColor: "white"
        onPressed: if (footer.controller) footer.controller.payTapped()
    }
}
