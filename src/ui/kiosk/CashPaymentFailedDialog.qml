import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The counter payment did not go through: the guest pays at the counter
// with the order number; "ok" answers true.
PaymentFailedDialog {
    id: card
    objectName: "CashPaymentFailedDialog"
    property var sequenceNumber: 0
    showNumber: true
    numberLine: "# " + sequenceNumber
    message: I18n.tr("kiosk.payment.cashPay")
    buttons: [{ id: "ok", name: "cashFailedOk", label: "ok", width: 330 }]
}
