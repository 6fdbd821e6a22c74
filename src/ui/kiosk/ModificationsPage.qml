import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/modifications": the description card of the selected line over the
// option steps' place.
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
        // The option steps' place; until they come, the way back to where
        // the page opened from.
        Rectangle {
            objectName: "kioskModificationsBack"
            anchors.centerIn: parent
            width: 420 * page.u
            height: 110 * page.u
            radius: height / 2
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 40 * page.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("back")
                color: "white"
                font.pixelSize: 44 * page.u
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: KioskShell.navigator.back()
            }
        }
    }
}
