import QtQuick
import Kelth.Controls
import Kelth.Pos

// The back-office page of one item in a square card; a spinner while it
// loads, then the web view, the close glyph in the corner over it.
Rectangle {
    id: popup
    objectName: "MenuItemBoPopup"
    required property MenuItemBoController controller
    readonly property real side: controller.sideFor(DesignScale.widthFactor)
    width: side
    height: side
    implicitWidth: side
    implicitHeight: side
    radius: 5
    color: "white"
    DualRingSpinner { anchors.centerIn: parent; visible: popup.controller.loading; running: visible; color: Theme.primary }
    Loader {
        objectName: "menuItemBoWeb"
        anchors.fill: parent
        anchors.margins: popup.radius
        active: !popup.controller.loading && popup.controller.view.toString() !== ""
        source: popup.controller.view
        onLoaded: item.page = popup.controller.page
    }
    KelthIcon {
        objectName: "menuItemBoClose"
        z: 1
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: popup.side / 24
        codePoint: 62138
        color: "black"
        font.pixelSize: popup.side / 24
        MouseArea { anchors.fill: parent; anchors.margins: -12; onClicked: popup.controller.close() }
    }
}
