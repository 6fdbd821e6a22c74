import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The card could not be charged: the order number, the way to the cashier,
// the counting OK and, when the branch prints unpaid orders, the print
// button; its opener closes it.
Rectangle {
    id: card
    objectName: "CreditCardPageChange2Cash"
    signal done(var value)
    property TabletCardFailureDialog controller: null
    readonly property var countdown: controller ? controller.countdown : null
    readonly property string orderNumber: controller ? controller.orderNumber : ""
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 1000 * u
    implicitHeight: body.implicitHeight + 2 * 48 * u
    radius: 24 * u
    color: "white"

    Column {
        id: body
        anchors.centerIn: parent
        width: parent.width - 96 * card.u
        spacing: 32 * card.u
        KelthText {
            objectName: "change2CashTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.paymentFailed")
            color: "#222222"
            font.pixelSize: 52 * card.ff
            font.weight: Font.Bold
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160 * card.u
            height: width
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 256
            source: "qrc:/assets/images/warning.png"
        }
        KelthText {
            objectName: "change2CashOrderNumber"
            visible: card.orderNumber.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.payment.order") + card.orderNumber
            color: Theme.primaryDark
            font.pixelSize: 48 * card.ff
            font.weight: Font.Bold
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.proceedToCashier")
            color: "#222222"
            font.pixelSize: 42 * card.ff
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40 * card.u
            Button {
                objectName: "change2CashOk"
                width: 380 * card.u
                height: Math.max(110 * card.u, DesignScale.minTapTarget)
                text: card.countdown ? card.countdown.label : ""
                fontSize: 40 * card.ff
                bold: true
                backgroundColor: Theme.primary
                borderColor: Theme.primary
                onPressed: if (card.countdown) card.countdown.tap()
            }
            Button {
                objectName: "change2CashPrint"
                visible: !!card.controller && card.controller.showPrint
                width: 380 * card.u
                height: Math.max(110 * card.u, DesignScale.minTapTarget)
                text: I18n.tr("kiosk.creditCard.printOrder")
                fontSize: 40 * card.ff
                bold: true
                textColor: Theme.primary
                backgroundColor: "white"
                borderColor: Theme.primary
                onPressed: if (card.controller) card.controller.printTapped()
            }
        }
    }
}
