import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/menu": the header bar, the category panel and the item panel; a spinner
// while the menu is prepared.
Rectangle {
    id: page
    objectName: "MenuPage"
    property TabletMenuPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    color: "white"
    focus: true
    // The system back is refused here; the ways out are the header's.
    Keys.onBackPressed: (event) => { event.accepted = !page.controller || !page.controller.back() }

    MenuPageHeader { id: header; controller: page.controller ? page.controller.header : null }

    DualRingSpinner {
        objectName: "menuSpinner"
        anchors.centerIn: parent
        width: 120 * page.wf
        height: width
        color: Theme.primary
        visible: !page.controller || page.controller.loading
        running: visible
    }

    Item {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: page.controller && !page.controller.loading

        ListView {
            id: categories
            objectName: "menuCategoryList"
            width: 560 * page.wf
            height: parent.height
            anchors.left: parent.left
            anchors.leftMargin: 20 * page.wf
            clip: true
            model: page.controller ? page.controller.categories : null
            delegate: MenuPageMenuList {
                required property int index
                required property var model
                width: categories.width
                rowIndex: index
                kind: model.kind
                name: model.name
                selected: model.selected
                onTapped: page.controller.categoryTap(index)
            }
        }

        FoodGrid {
            anchors.left: categories.right
            anchors.leftMargin: 20 * page.wf
            anchors.right: parent.right
            anchors.rightMargin: 20 * page.wf
            anchors.top: parent.top
            anchors.topMargin: 20 * page.hf
            anchors.bottom: parent.bottom
            controller: page.controller
        }
    }
}
