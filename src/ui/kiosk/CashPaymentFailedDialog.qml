import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The counter payment did not go through: the guest pays at the counter
// with the order number; "ok" answers true.
Rectangle {
    id: card
    objectName: "CashPaymentFailedDialog"
    property var sequenceNumber: 0
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 800 * u
    implicitHeight: column.height + 80 * u
    radius: 24 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80 * card.u
        spacing: 24 * card.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.paymentFailed")
            color: Theme.error
            font.pixelSize: 48 * card.u
            font.weight: Font.Bold
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160 * card.u
            height: 160 * card.u
            source: "qrc:/assets/images/warning.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 320
        }
        KelthText {
            objectName: "cashFailedNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "# " + card.sequenceNumber
            font.pixelSize: 64 * card.u
            font.weight: Font.Bold
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.payment.cashPay")
            color: "#333333"
            font.pixelSize: 36 * card.u
        }
        Button {
            objectName: "cashFailedOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300 * card.u
            height: 96 * card.u
            text: I18n.tr("ok")
            fontSize: 36 * card.u
            bold: true
            onPressed: card.done(true)
        }
    }
}
