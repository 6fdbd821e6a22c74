import QtQuick
import Kelth.Controls

// The discount editor in a dialog: it closes with the value confirmed.
DiscountSurchargeView {
    id: view
    objectName: "DiscountDialog"
    signal done(var value)
    Connections {
        target: view.controller
        function onChosen(value) { view.done(value) }
    }
}
