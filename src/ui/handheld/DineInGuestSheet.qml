import QtQuick
import Kelth.Controls

// The guest count of a new table order, as a sheet over the map on a white
// ground: the shared entry, whose answer (the digits confirmed, or "0" from
// its close symbol) closes the sheet.
Item {
    id: sheet
    objectName: "DineInGuestSheet"
    signal done(var value)
    property GuestNumberController controller
    implicitWidth: DesignScale.windowWidth
    implicitHeight: Math.min(1180 * DesignScale.heightFactor, DesignScale.windowHeight * 0.95)

    EnterGuestNumber {
        id: entry
        anchors.fill: parent
        radius: 16 * DesignScale.widthFactor
    }
    Binding {
        target: entry
        property: "controller"
        value: sheet.controller
        when: sheet.controller !== null
    }
}
