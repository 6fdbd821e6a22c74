import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One banner: its pictures as a carousel that turns every 3 seconds when it
// holds more than one, each covering the banner; dots mark the current one,
// a short bar a single one. Its height is the shell's, whatever its half holds.
Item {
    id: banner
    property var images: []
    readonly property real u: DesignScale.widthFactor
    implicitWidth: parent ? parent.width : 0
    implicitHeight: KioskShell.bannerHeight * DesignScale.heightFactor
    clip: true

    KioskCarousel {
        id: turns
        count: banner.images.length
    }

    ListView {
        id: pictures
        objectName: "bannerPictures"
        anchors.fill: parent
        orientation: ListView.Horizontal
        interactive: false
        model: banner.images
        currentIndex: turns.currentIndex
        highlightMoveDuration: turns.slideMs
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        delegate: Image {
            required property string modelData
            width: pictures.width
            height: pictures.height
            source: modelData
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
        }
    }

    Row {
        objectName: "bannerMarks"
        visible: banner.images.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * banner.u
        spacing: 12 * banner.u
        Repeater {
            model: banner.images.length > 1 ? banner.images.length : 0
            delegate: Rectangle {
                required property int index
                width: 18 * banner.u
                height: width
                radius: width / 2
                color: index === turns.currentIndex ? "white" : "#80FFFFFF"
            }
        }
        Rectangle {
            visible: banner.images.length === 1
            width: 48 * banner.u
            height: 8 * banner.u
            radius: height / 2
            color: "white"
        }
    }
}
