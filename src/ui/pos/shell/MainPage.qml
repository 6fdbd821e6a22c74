import QtQuick
import Kelth.Controls
import Kelth.Pos

// The staff POS home page: the branch's tiles, sign-out or exit, last sync.
PosMainContent {
    id: page
    objectName: "MainPage"
    property MainPageController controller: MainPageController {}
    showBackButton: false

    Item {
        anchors.fill: parent

        Grid {
            id: grid
            objectName: "homeTiles"
            anchors.centerIn: parent
            columns: Math.max(1, page.controller.columns)
            spacing: 30
            Repeater {
                model: page.controller.cells
                delegate: Item {
                    required property var modelData
                    width: 150
                    height: 150
                    KelthIconTextButton {
                        objectName: "homeTile_" + (modelData.typeId || 0)
                        visible: !modelData.empty
                        anchors.fill: parent
                        icon: modelData.icon || 0
                        text: modelData.label || ""
                        iconFontSize: 84
                        textFontSize: 20
                        textWidth: width - 2 * padding
                        foregroundColor: "white"
                        fill: modelData.themeColor ? Theme.primary : modelData.color
                        borderRadius: 10
                        borderWidth: 0
                        onPressed: page.controller.tilePressed(modelData.typeId)
                    }
                }
            }
        }

        Column {
            objectName: page.controller.signedIn ? "signOutButton" : "exitButton"
            x: 50 * DesignScale.widthFactor
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 50 * DesignScale.widthFactor
            spacing: 5
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                radius: 32
                color: Theme.primary
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: page.controller.signedIn ? 0xF30B : 0xF305
                    color: "white"
                    font.pixelSize: 30
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.controller.leave()
                }
            }
            KelthText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: I18n.tr(page.controller.signedIn ? "pos.signOut" : "pos.exit")
                color: Theme.primary
                font.pixelSize: 18
            }
        }

        KelthText {
            objectName: "lastSync"
            anchors.right: parent.right
            anchors.rightMargin: 25
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 25
            text: I18n.tr("labels.lastSync", { "time": page.controller.lastSync })
            color: "grey"
            font.pixelSize: 16
        }
    }
}
