import QtQuick
import Kelth.Pos

// The dine-in page: the floor plan of its area in the page frame; every table
// tap and all that follows it belong to the page's controller.
Item {
    id: page
    objectName: "DineInPage"
    required property DineInPageController controller

    FloorPlanPage {
        anchors.fill: parent
        controller: page.controller.floor
    }
}
