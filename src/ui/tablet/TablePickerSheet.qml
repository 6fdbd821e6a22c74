import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The start page's modal sheet holding the floor plan, as high as the window.
Item {
    id: sheet
    objectName: "TablePickerSheet"
    signal done(var value)
    property TablesThumbnailController controller
    implicitWidth: DesignScale.windowWidth
    implicitHeight: DesignScale.windowHeight

    TablesThumbnailPage {
        anchors.fill: parent
        controller: sheet.controller
    }
}
