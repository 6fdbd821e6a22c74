import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/modifications": the description card of the selected line over the
// option steps.
Rectangle {
    id: page
    objectName: "ModificationsPage"
    property ModificationsPageController controller
    property bool editing: false
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    color: "white"

    ItemDescView {
        id: card
        anchors.top: parent.top
        width: parent.width
        u: page.u
        controller: page.controller ? page.controller.itemDesc : null
    }

    Item {
        id: slot
        objectName: "kioskOptionSlot"
        anchors.top: card.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        OptionView {
            anchors.fill: parent
            u: page.u
            controller: page.controller ? page.controller.options : null
        }
    }
}
