import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The item panel: a two-page pager (the grid, the cards) that only the
// page's actions move, over 500 ms. The grid's tiles are the rows of the
// page's item model: a tile out of view keeps its state in its row.
Item {
    id: panel
    objectName: "FoodGrid"
    property TabletMenuPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property int panelPage: controller ? controller.panelPage : 0
    clip: true

    Item {
        id: pages
        width: panel.width * 2
        height: panel.height
        x: -panel.panelPage * panel.width
        Behavior on x { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }

        GridView {
            id: grid
            objectName: "foodGrid"
            width: panel.width
            height: panel.height
            // Three columns; two rows fill the visible height.
            cellWidth: width / 3
            cellHeight: height / 2
            clip: true
            model: panel.controller ? panel.controller.items : null
            delegate: FoodGridTile {
                required property int index
                required property var model
                width: grid.cellWidth
                height: grid.cellHeight
                controller: panel.controller
                row: index
                name: model.name
                nameCard: model.nameCard
                imageUrl: model.imageUrl
                prices: model.prices
                buttons: model.buttons
                tileCount: model.tileCount
            }
            NumberAnimation on contentY {
                id: toTop
                running: false
                to: grid.originY
                duration: 1000
                easing.type: Easing.InOutQuad
            }
        }

        Loader {
            // A new card list each time the panel moves to it.
            x: panel.width
            width: panel.width
            height: panel.height
            active: panel.panelPage === 1
            sourceComponent: Details { controller: panel.controller }
        }
    }

    Connections {
        target: panel.controller
        // Skipped while the grid is not on screen.
        function onScrollGridToTop() { if (panel.panelPage === 0 && panel.visible) toTop.restart() }
    }
}
