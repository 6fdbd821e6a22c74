import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/stay-togo": the guest eats here or takes the order away.
Rectangle {
    id: page
    objectName: "StayTogoPage"
    property StayTogoController controller
    // Text and tiles follow the width, but shrink on a screen too short for
    // the portrait layout.
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real v: u
    readonly property bool busy: page.controller ? page.controller.guard.busy : false
    color: "white"

    component Tile: Rectangle {
        id: tile
        property int glyph
        property string label
        property string orderType
        width: 433 * page.u
        height: 420 * page.v
        radius: 46 * page.u
        color: "#F2F2F2"
        border.width: 1
        border.color: "#E4E4E4"
        // The soft shadow.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: 10 * page.v
            anchors.leftMargin: 4 * page.u
            anchors.rightMargin: -4 * page.u
            anchors.bottomMargin: -10 * page.v
            radius: parent.radius
            color: "#1A000000"
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 40 * page.u
            spacing: 30 * page.v
            KelthIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: tile.glyph
                color: Theme.primary
                font.pixelSize: 160 * page.u
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20 * page.u
                text: I18n.tr(tile.label)
                color: Theme.primary
                font.pixelSize: 56 * page.u
                font.weight: Font.Bold
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !page.busy
            onClicked: if (page.controller) page.controller.orderTypeClick(tile.orderType)
        }
    }

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }

    Column {
        anchors.top: top.bottom
        anchors.bottom: bottom.top
        width: parent.width
        Item {
            width: parent.width
            height: parent.height - powered.height
            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 50 * page.v
                KelthText {
                    objectName: "stayWelcome"
                    width: parent.width - 80 * page.u
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: I18n.tr("kiosk.stayPage.welcome")
                    color: Theme.primary
                    font.pixelSize: 96 * page.u
                    font.weight: Font.ExtraBold
                }
                KelthText {
                    width: parent.width - 80 * page.u
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: I18n.tr("kiosk.stayPage.where")
                    color: "#333333"
                    font.pixelSize: 52 * page.u
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 60 * page.u
                    Tile {
                        objectName: "stayTogoToGo"
                        glyph: 62230
                        label: "kiosk.stayPage.toGo"
                        orderType: "to go"
                    }
                    Tile {
                        objectName: "stayTogoStay"
                        glyph: 62217
                        label: "kiosk.stayPage.stay"
                        orderType: "stay"
                    }
                }
                Rectangle {
                    objectName: "stayTogoBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 360 * page.u
                    height: 110 * page.v
                    radius: height / 2
                    color: "white"
                    border.width: 3 * page.u
                    border.color: "#BBBBBB"
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 40 * page.u
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: I18n.tr("back")
                        color: "#333333"
                        font.pixelSize: 44 * page.u
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !page.busy
                        onClicked: if (page.controller) page.controller.backClick()
                    }
                }
            }
        }
        PoweredByKelthPOS {
            id: powered
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }

    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
