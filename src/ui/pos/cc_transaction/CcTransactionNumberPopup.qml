import QtQuick
import Kelth.Controls
import Kelth.Pos

// The invoice search's and the refund amount's keypad as a body dialog: it
// closes with what the popup answers.
NumberInputPopup {
    id: numberPopup
    objectName: "CcTransactionNumberPopup"
    signal done(var value)
    Connections {
        target: numberPopup.controller
        function onFinished(value) { numberPopup.done(value) }
    }
}
