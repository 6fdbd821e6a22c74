import QtQuick
import Kelth.Handheld

// The handheld's page carousel: any view as a page (`page`, given
// `pageData` and `pageIndex`), a viewport fraction, an optional enlarged
// centre page, no wrap-around. Its controller holds the page shown and moves
// it; a settled swipe reports the page to the controller.
ListView {
    id: carousel
    property PageCarouselController controller
    property Component page
    property real viewportFraction: 1
    property bool enlargeCenterPage: false
    property real enlargeFactor: 0.3
    readonly property real pageWidth: width * viewportFraction

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (width - pageWidth) / 2
    preferredHighlightEnd: (width + pageWidth) / 2
    highlightMoveDuration: 0
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    delegate: Item {
        id: slot
        width: carousel.pageWidth
        height: carousel.height
        readonly property real offset: Math.abs(x - carousel.contentX - carousel.preferredHighlightBegin)
        scale: carousel.enlargeCenterPage
               ? 1 - carousel.enlargeFactor * Math.min(1, offset / Math.max(1, carousel.pageWidth)) : 1
        Loader {
            anchors.fill: parent
            sourceComponent: carousel.page
            onLoaded: {
                item.pageData = Qt.binding(function() { return modelData })
                item.pageIndex = index
            }
        }
    }

    function settle() {
        if (controller) controller.viewSettled(currentIndex)
    }
    function showControllerPage() {
        if (!controller || count === 0) return
        const page = Math.min(controller.currentPage, count - 1)
        if (currentIndex !== page) currentIndex = page
        positionViewAtIndex(page, ListView.Center)
    }

    onMovementEnded: settle()
    // A new model keeps the page the carousel shows.
    onCountChanged: Qt.callLater(showControllerPage)
    Component.onCompleted: showControllerPage()

    NumberAnimation {
        id: move
        target: carousel
        property: "contentX"
        easing.type: Easing.InQuad
        property int page: 0
        onFinished: {
            carousel.currentIndex = page
            carousel.settle()
        }
    }
    Connections {
        target: carousel.controller
        function onMoveRequested(page, durationMs) {
            if (page < 0 || page >= carousel.count) return
            if (durationMs <= 0) {
                carousel.currentIndex = page
                carousel.positionViewAtIndex(page, ListView.Center)
                carousel.settle()
                return
            }
            move.stop()
            move.page = page
            move.from = carousel.contentX
            move.to = carousel.originX + page * carousel.pageWidth - carousel.preferredHighlightBegin
            move.duration = durationMs
            move.start()
        }
    }
}
