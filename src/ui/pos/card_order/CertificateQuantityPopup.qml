import QtQuick
import Kelth.Controls
import Kelth.Pos

// The line quantity's keypad as a body dialog: it closes with the number
// the popup answers.
NumberInputPopup {
    id: quantityPopup
    objectName: "CertificateQuantityPopup"
    signal done(var value)
    Connections {
        target: quantityPopup.controller
        function onFinished(value) { quantityPopup.done(value) }
    }
}
