import QtQuick
import Kelth.Controls

// The order discount editor in a dialog with rounded corners: it closes
// with the value confirmed.
DiscountSurchargeView {
    id: view
    objectName: "OrderDiscountDialog"
    signal done(var value)
    radius: 16
    clip: true
    Connections {
        target: view.controller
        function onChosen(value) { view.done(value) }
    }
}
