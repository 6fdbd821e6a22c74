import QtQuick
import Kelth.Controls

// The number of guests for a new table order: the shared entry, closed with
// what it answers (the digits confirmed, or "0" from its close symbol).
Item {
    id: dialog
    objectName: "GuestCountDialog"
    signal done(var value)
    property GuestNumberController controller
    implicitWidth: 800 * DesignScale.widthFactor
    implicitHeight: Math.min(1300 * DesignScale.heightFactor, DesignScale.windowHeight * 0.92)

    EnterGuestNumber {
        anchors.fill: parent
        controller: dialog.controller
        radius: 24 * DesignScale.widthFactor
    }
    Connections {
        target: dialog.controller
        function onFinished(text) { dialog.done(text) }
    }
}
