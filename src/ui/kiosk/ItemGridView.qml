import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The selected category's heading over its tiles, three to a row.
Rectangle {
    id: grid
    objectName: "ItemGridView"
    property MenuPageState controller
    property real u: DesignScale.widthFactor
    property real cellRatio: 1
    color: "#F4F4F4"

    KelthText {
        id: heading
        objectName: "kioskMenuHeading"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16 * grid.u
        elide: Text.ElideRight
        text: grid.controller ? grid.controller.heading : ""
        color: "#222222"
        font.pixelSize: 32 * grid.u
        font.weight: Font.Bold
    }

    GridView {
        id: view
        anchors.top: heading.bottom
        anchors.topMargin: 12 * grid.u
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 5 * grid.u
        anchors.rightMargin: 5 * grid.u
        clip: true
        // Each cell holds 5 units on either side: 10 between columns.
        cellWidth: width / 3
        cellHeight: grid.cellRatio > 0 ? cellWidth / grid.cellRatio : cellWidth
        model: grid.controller ? grid.controller.shownItems : null
        delegate: Item {
            id: cell
            required property int index
            required property string name
            required property string imageUrl
            required property var prices
            required property int itemCount
            width: view.cellWidth
            height: view.cellHeight
            DisplayItem {
                objectName: "kioskItem_" + cell.index
                anchors.fill: parent
                anchors.margins: 5 * grid.u
                u: grid.u
                name: cell.name
                imageUrl: cell.imageUrl
                prices: cell.prices
                itemCount: cell.itemCount
                onTapped: if (grid.controller) grid.controller.addToOrderClick(cell.index)
            }
        }
    }
}
