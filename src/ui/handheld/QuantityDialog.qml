import QtQuick
import Kelth.Controls

// The quantity entry as a dialog body of its own size: the number input
// view lays its pad out in the height it is given.
Item {
    id: dialog
    objectName: "QuantityDialog"
    required property NumberInputController controller
    implicitWidth: 620 * DesignScale.widthFactor
    implicitHeight: 1100 * DesignScale.heightFactor
    NumberInputView {
        anchors.fill: parent
        controller: dialog.controller
    }
}
