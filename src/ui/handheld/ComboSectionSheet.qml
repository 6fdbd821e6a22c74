import QtQuick
import Kelth.Controls

// The combo sections as a sheet over the handheld's screen.
Rectangle {
    id: sheet
    objectName: "ComboSectionSheet"
    required property ComboSectionController controller
    implicitWidth: DesignScale.windowWidth
    implicitHeight: DesignScale.windowHeight * 0.9
    radius: 12
    color: "white"
    clip: true
    ComboSectionPage {
        anchors.fill: parent
        anchors.topMargin: 12
        controller: sheet.controller
    }
}
