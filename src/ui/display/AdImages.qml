import QtQuick
import Kelth.Controls
import Kelth.Display

// The display's advertising carousel: one slide per URL, each picture
// covering its slide; turns by itself from two pictures up and waits while
// the guest drags. Dots mark the slide, a short bar a single picture.
Item {
    id: ads
    objectName: "adImages"
    property var urls: []
    readonly property alias currentIndex: turns.currentIndex
    clip: true

    AdCarousel {
        id: turns
        count: ads.urls.length
    }

    ListView {
        id: slides
        objectName: "adSlides"
        property bool dragging: false
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: ads.urls.length > 1
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        highlightMoveDuration: turns.slideMs
        model: ads.urls
        onMovementStarted: { dragging = true; turns.dragStarted() }
        onMovementEnded: { turns.dragEnded(currentIndex); dragging = false }
        delegate: Image {
            required property string modelData
            required property int index
            objectName: "adImage_" + index
            width: slides.width
            height: slides.height
            source: modelData
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
        }
    }
    Binding {
        target: slides
        property: "currentIndex"
        value: turns.currentIndex
        when: !slides.dragging
    }

    Row {
        objectName: "adMarks"
        visible: ads.urls.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        spacing: 3
        Repeater {
            model: ads.urls.length > 1 ? ads.urls.length : 0
            delegate: Rectangle {
                required property int index
                objectName: "adDot_" + index
                width: 10
                height: 10
                radius: 5
                color: index === turns.currentIndex ? "white" : "#80FFFFFF"
                border.color: "#40000000"
                border.width: 1
            }
        }
        Rectangle {
            objectName: "adBar"
            visible: ads.urls.length === 1
            width: 10
            height: 2
            color: "white"
        }
    }
}
