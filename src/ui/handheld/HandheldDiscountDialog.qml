import QtQuick
import Kelth.Controls

// The order discount or surcharge editor in a dialog: it closes with the value confirmed.
DiscountSurchargeView {
    id: view
    objectName: "HandheldDiscountDialog"
    signal done(var value)
    radius: 4
    Connections {
        target: view.controller
        function onChosen(value) { view.done(value) }
    }
}
