import QtQuick
import Kelth.Controls
import Kelth.Pos

// The help page: help centre, remote assistance, call assistance and the
// contact QR code, with the version in every corner.
PosMainContent {
    id: page
    objectName: "HelpPage"
    property HelpController controller: HelpController {}
    readonly property real wf: DesignScale.widthFactor
    readonly property real screenW: width
    readonly property real screenH: height + 64
    readonly property real tileH: (screenH - 170 * DesignScale.heightFactor) / 2

    component Tile: Item {
        id: tile
        default property alias picture: pictureBox.data
        property string label
        signal tapped()
        width: page.screenW / 2
        height: page.tileH
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            Item { width: 1; height: page.tileH / 7 }
            Item {
                id: pictureBox
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.screenW / 7
                height: width
            }
            Item { width: 1; height: 20 * page.wf }
            KelthText {
                anchors.horizontalCenter: parent.horizontalCenter
                width: tile.width - 40 * page.wf
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: tile.label
                font.pixelSize: 40 * page.wf
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tapped()
            Rectangle { anchors.fill: parent; color: "black"; opacity: parent.pressed ? 0.05 : 0 }
        }
    }

    component Badge: Rectangle {
        property int glyph: 0
        anchors.fill: parent
        radius: width / 2
        color: Theme.primary
        KelthIcon {
            anchors.centerIn: parent
            codePoint: parent.glyph
            color: "white"
            font.pixelSize: page.screenW / 10 * 0.7
        }
    }

    Item {
        anchors.fill: parent
        Column {
            anchors.centerIn: parent
            Row {
                Tile {
                    objectName: "helpCenterTile"
                    label: I18n.tr("pos.helpPage.helpCenter")
                    onTapped: page.controller.openHelpCenter()
                    Badge { glyph: 0xF3D4 }
                }
                Tile {
                    objectName: "remoteAssistTile"
                    label: I18n.tr("pos.helpPage.assistance")
                    onTapped: page.controller.remoteAssist()
                    GradientIcon {
                        objectName: "remoteAssistIcon"
                        anchors.fill: parent
                        codePoint: 0xF32C
                        pixelSize: page.screenW / 7
                        topColor: "#038FF4"
                        bottomColor: "#0564C8"
                    }
                }
            }
            Row {
                Tile {
                    label: I18n.tr("pos.helpPage.callAssistance") + " " + page.controller.supportPhone
                    Badge { glyph: 0xF30E }
                }
                Tile {
                    label: I18n.tr("pos.helpPage.joinWechat")
                    QrCodeItem {
                        objectName: "contactQrCode"
                        anchors.fill: parent
                        text: page.controller.contactLink
                        logoSize: page.screenW / 21
                        logoColor: Theme.primary
                        Accessible.name: "qr code"
                    }
                }
            }
        }
        Repeater {
            model: 4
            delegate: KelthText {
                required property int index
                x: index % 2 === 0 ? 5 : parent.width - width - 5
                y: index < 2 ? 5 : parent.height - height - 5
                text: "Version v" + page.controller.version
                color: "grey"
                font.pixelSize: 14
            }
        }
    }
}
