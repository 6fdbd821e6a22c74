import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payout amount's keypad as a body dialog: it closes with the number
// the popup answers.
NumberInputPopup {
    id: amountPopup
    objectName: "PayoutAmountPopup"
    signal done(var value)
    Connections {
        target: amountPopup.controller
        function onFinished(value) { amountPopup.done(value) }
    }
}
