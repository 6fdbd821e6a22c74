import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/menu": the menu page's bar over the menu, which is still to come.
Rectangle {
    id: page
    objectName: "MenuPage"
    property TabletHeaderController controller
    color: "white"

    MenuPageHeader { id: header; controller: page.controller }
    KelthText {
        objectName: "menuPlaceholder"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: header.height / 2
        text: "/menu"
        color: "#888888"
        font.pixelSize: 40 * DesignScale.fontFactor
    }
}
