import QtQuick
import Kelth.Controls

// The guest count of a new party at the previewed table: the shared entry
// on a sheet at the foot of the screen; the space above it closes it.
Item {
    id: sheet
    objectName: "NewPartySheet"
    signal done(var value)
    property GuestNumberController controller
    implicitWidth: DesignScale.windowWidth
    implicitHeight: DesignScale.windowHeight

    MouseArea {
        objectName: "newPartySheetAbove"
        anchors.top: parent.top
        anchors.bottom: entry.top
        width: parent.width
        onClicked: sheet.done(undefined)
    }
    EnterGuestNumber {
        id: entry
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(1100 * DesignScale.heightFactor, parent.height * 0.9)
        radius: 24 * DesignScale.widthFactor
    }
    Binding {
        target: entry
        property: "controller"
        value: sheet.controller
        when: sheet.controller !== null
    }
}
