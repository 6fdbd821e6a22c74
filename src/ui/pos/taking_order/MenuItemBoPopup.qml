import QtQuick
import Kelth.Controls
import Kelth.Pos

// The back-office page of one item in a square card; a spinner while it
// loads, the close glyph in the corner. The page itself is drawn by the
// web view the controller was given.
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
    KelthText {
        visible: !popup.controller.loading
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WrapAnywhere
        text: popup.controller.address
        color: "#9E9E9E"
        font.pixelSize: 14
    }
    KelthIcon {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: popup.side / 24
        codePoint: 62138
        color: "black"
        font.pixelSize: popup.side / 24
        MouseArea { anchors.fill: parent; anchors.margins: -12; onClicked: popup.controller.close() }
    }
}
