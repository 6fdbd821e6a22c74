import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/start-order": the start pictures (or the company logo) over the footer;
// a tap anywhere on either starts an order. The gear leads to the settings.
Rectangle {
    id: page
    objectName: "StartOrderPage"
    property StartOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool ready: page.controller !== null && !page.controller.loading
    readonly property var pictures: page.controller ? page.controller.pictures : []
    color: "white"

    DualRingSpinner {
        objectName: "startSpinner"
        anchors.centerIn: parent
        width: 120 * page.u
        height: width
        color: Theme.primary
        visible: !page.ready
        running: visible
    }

    Item {
        objectName: "startBody"
        anchors.fill: parent
        visible: page.ready

        Item {
            id: display
            objectName: "startDisplay"
            anchors.top: parent.top
            anchors.bottom: panel.top
            width: parent.width
            clip: true

            KioskCarousel {
                id: turns
                count: page.ready ? page.pictures.length : 0
            }

            ListView {
                id: carousel
                objectName: "startCarousel"
                anchors.fill: parent
                visible: page.pictures.length > 0
                orientation: ListView.Horizontal
                interactive: false
                model: page.pictures
                currentIndex: turns.currentIndex
                highlightMoveDuration: turns.slideMs
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: width
                delegate: Image {
                    required property string modelData
                    required property int index
                    objectName: "startPicture_" + index
                    width: carousel.width
                    height: carousel.height
                    source: modelData
                    fillMode: Image.Stretch
                    asynchronous: true
                    cache: true
                }
            }

            Row {
                objectName: "startMarks"
                visible: page.pictures.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 30 * page.u
                spacing: 16 * page.u
                Repeater {
                    model: page.pictures.length > 1 ? page.pictures.length : 0
                    delegate: Rectangle {
                        required property int index
                        objectName: "startDot_" + index
                        width: 22 * page.u
                        height: width
                        radius: width / 2
                        color: index === turns.currentIndex ? Theme.primary : "#B0FFFFFF"
                        border.width: 1
                        border.color: "#40000000"
                    }
                }
                Rectangle {
                    objectName: "startBar"
                    visible: page.pictures.length === 1
                    width: 60 * page.u
                    height: 10 * page.u
                    radius: height / 2
                    color: Theme.primary
                }
            }

            Image {
                objectName: "startLogo"
                visible: page.pictures.length === 0
                anchors.centerIn: parent
                width: 400 * page.u
                height: 400 * page.u
                fillMode: Image.PreserveAspectFit
                source: page.controller ? page.controller.logoUrl : ""
                asynchronous: true
            }

            MouseArea {
                objectName: "startDisplayTap"
                anchors.fill: parent
                onClicked: if (page.controller) page.controller.startClick()
            }

            KelthIcon {
                objectName: "startSettings"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 20 * page.u
                anchors.rightMargin: 20 * page.u
                codePoint: 0xF30D  // the settings symbol
                color: Theme.textSelection
                font.pixelSize: 72 * page.u
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -20 * page.u
                    onClicked: if (page.controller) page.controller.settingOnClicked()
                }
            }
        }

        // The footer's white panel, its soft shadow cast upwards.
        Rectangle {
            id: panel
            anchors.bottom: parent.bottom
            width: parent.width
            height: footer.implicitHeight
            color: "white"
            Rectangle {
                anchors.bottom: parent.top
                width: parent.width
                height: 24 * page.u
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#00000000" }
                    GradientStop { position: 1.0; color: "#22000000" }
                }
            }
            StartOrderPageFooter {
                id: footer
                width: parent.width
                controller: page.controller ? page.controller.footer : null
                onStart: if (page.controller) page.controller.startClick()
            }
        }
    }
}
