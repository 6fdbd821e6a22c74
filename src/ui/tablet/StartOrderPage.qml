import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/start-order": the branch's background and logo, the language choice, the
// start button and the way to the settings; a spinner while it opens.
Rectangle {
    id: page
    objectName: "StartOrderPage"
    property TabletStartOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    readonly property bool ready: page.controller !== null && !page.controller.loading
    color: "black"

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

        Image {
            objectName: "startBackground"
            anchors.fill: parent
            source: page.ready ? page.controller.background : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.2) }
                GradientStop { position: 0.5; color: Qt.rgba(0, 0, 0, 0.5) }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.7) }
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 60 * page.u

            Rectangle {
                objectName: "startLogoBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 360 * page.u
                height: width
                radius: 24 * page.u
                color: "white"
                clip: true
                Image {
                    id: logo
                    objectName: "startLogo"
                    anchors.fill: parent
                    anchors.margins: 20 * page.u
                    fillMode: Image.PreserveAspectFit
                    source: page.ready ? page.controller.logo : ""
                    asynchronous: true
                    onStatusChanged: if (status === Image.Error) source = "qrc:/assets/icons/temp-home-icon.png"
                }
            }

            HomePageLanguageDropdown {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 800 * page.u
                controller: page.controller
                z: 2
            }

            Rectangle {
                id: start
                objectName: "startButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 800 * page.u
                height: 150 * page.u
                radius: height / 2
                color: Theme.primary
                opacity: page.controller && page.controller.guard.busy ? 0.6 : 1
                KelthText {
                    objectName: "startLabel"
                    anchors.centerIn: parent
                    width: parent.width - 60 * page.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr("kiosk.startPage.start")
                    color: "white"
                    font.pixelSize: 60 * page.ff
                    font.weight: Font.Bold
                }
                MouseArea { anchors.fill: parent; onClicked: page.controller.startClick() }
            }
        }

        KelthIcon {
            objectName: "startSettings"
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 40 * page.u
            codePoint: 0xF30D  // cog
            color: "white"
            font.pixelSize: 70 * page.ff
            MouseArea { anchors.fill: parent; anchors.margins: -30 * page.u; onClicked: page.controller.settingsClick() }
        }

        Row {
            objectName: "startFooter"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 40 * page.u
            spacing: 16 * page.u
            Image {
                anchors.verticalCenter: parent.verticalCenter
                height: 56 * page.u
                width: height
                fillMode: Image.PreserveAspectFit
                source: "qrc:/assets/images/logo-topleft.png"
            }
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("labels.poweredBy")
                color: "white"
                font.pixelSize: 30 * page.ff
                font.weight: Font.Medium
            }
        }
    }
}
