import QtQuick
import Kelth.Controls

// The number of guests for a new table order: the shared entry, whose answer
// (the digits confirmed, or "0" from its close symbol) closes the dialog.
Item {
    id: dialog
    objectName: "GuestCountDialog"
    signal done(var value)
    property GuestNumberController controller
    implicitWidth: 800 * DesignScale.widthFactor
    implicitHeight: Math.min(1300 * DesignScale.heightFactor, DesignScale.windowHeight * 0.92)

    EnterGuestNumber {
        id: entry
        anchors.fill: parent
        radius: 24 * DesignScale.widthFactor
    }
    // The opener's controller; without one the entry keeps its own.
    Binding {
        target: entry
        property: "controller"
        value: dialog.controller
        when: dialog.controller !== null
    }
}
