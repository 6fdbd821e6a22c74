import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/menu": the banner, the categories beside the tiles of the selected one,
// and the footer with the order's state.
Rectangle {
    id: page
    objectName: "MenuPage"
    property MenuPageState controller
    // Sizes follow the width, but shrink on a screen too short for the
    // portrait layout.
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool loading: page.controller ? page.controller.loading : true
    // Taken once: the screen's width over its height less the bars.
    property real cellRatio: 1
    color: "white"

    Component.onCompleted: {
        if (page.controller && page.u > 0)
            page.cellRatio = page.controller.cellRatio(DesignScale.windowWidth / page.u, DesignScale.windowHeight / page.u)
    }

    DualRingSpinner {
        anchors.centerIn: parent
        visible: page.loading
        running: visible
        color: Theme.primary
    }

    TopAd {
        id: top
        visible: !page.loading
        anchors.top: parent.top
        width: parent.width
    }

    Row {
        id: body
        visible: !page.loading
        anchors.top: top.bottom
        anchors.bottom: footer.top
        anchors.bottomMargin: 10 * page.u
        width: parent.width

        CategoryListView {
            width: 192 * page.u
            height: parent.height
            u: page.u
            controller: page.controller
        }
        ItemGridView {
            width: parent.width - 192 * page.u
            height: parent.height
            u: page.u
            cellRatio: page.cellRatio
            controller: page.controller
        }
    }

    FooterView {
        id: footer
        visible: !page.loading
        anchors.bottom: parent.bottom
        width: parent.width
        u: page.u
        controller: page.controller ? page.controller.footer : null
    }
}
