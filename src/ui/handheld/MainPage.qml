import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/main": the app bar (language, more menu), the three tiles, the sign-out
// button with the member's nickname and the version.
Rectangle {
    id: page
    objectName: "MainPage"
    property HandheldMainController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    // Tiles keep their square on a screen of any shape.
    readonly property real tf: Math.min(wf, hf)
    property bool menuOpen: false
    color: "#f4f4f4"

    function act(control) {
        page.menuOpen = false
        if (page.controller) page.controller.tap(control)
    }

    Rectangle {
        id: bar
        objectName: "mainAppBar"
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 20 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            spacing: 30 * page.wf
            Item {
                objectName: "languageButton"
                width: 80 * page.wf
                height: 80 * page.hf
                KelthIcon { anchors.centerIn: parent; codePoint: 0xF3F3; color: "white"; font.pixelSize: 50 * page.ff }
                MouseArea { anchors.fill: parent; onClicked: page.act("language") }
            }
            Item {
                objectName: "moreButton"
                width: 80 * page.wf
                height: 80 * page.hf
                KelthIcon {
                    anchors.centerIn: parent
                    rotation: 90
                    codePoint: 0xF359
                    color: "white"
                    font.pixelSize: 50 * page.ff
                }
                MouseArea { anchors.fill: parent; onClicked: page.menuOpen = !page.menuOpen }
            }
        }
    }

    Grid {
        objectName: "mainTiles"
        anchors.top: bar.bottom
        anchors.topMargin: 60 * page.hf
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 2
        spacing: 40 * page.tf
        Repeater {
            model: [
                { name: "dineIn", label: "dineIn", glyph: 0xF309 },
                { name: "orders", label: "orders", glyph: 0xF325 },
                { name: "summary", label: "summary", glyph: 0xF308 }
            ]
            delegate: Button {
                objectName: "tile_" + modelData.name
                width: 300 * page.tf
                height: 300 * page.tf
                borderRadius: 16 * page.tf
                content: Component {
                    Column {
                        spacing: 16 * page.hf
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: modelData.glyph
                            color: "white"
                            font.pixelSize: 110 * page.ff
                        }
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 270 * page.tf
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: I18n.tr(modelData.label)
                            color: "white"
                            font.bold: true
                            font.pixelSize: 36 * page.ff
                        }
                    }
                }
                onPressed: page.act(modelData.name)
            }
        }
    }

    Rectangle {
        objectName: "signOutButton"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 40 * page.wf
        height: 100 * page.hf
        width: Math.min(signOutRow.implicitWidth + 60 * page.wf, page.width * 0.6)
        radius: height / 2
        color: Theme.primary
        Row {
            id: signOutRow
            anchors.centerIn: parent
            spacing: 16 * page.wf
            KelthIcon { codePoint: 0xF305; color: "white"; font.pixelSize: 40 * page.ff; anchors.verticalCenter: parent.verticalCenter }
            KelthText {
                objectName: "signOutLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, page.width * 0.6 - 140 * page.wf)
                elide: Text.ElideRight
                text: page.controller ? page.controller.nickName : ""
                color: "white"
                font.bold: true
                font.pixelSize: 32 * page.ff
            }
        }
        MouseArea { anchors.fill: parent; onClicked: page.act("signOut") }
    }

    KelthText {
        objectName: "versionText"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 40 * page.wf
        text: "V: " + (page.controller ? page.controller.version : "")
        font.bold: true
        font.pixelSize: 26 * page.ff
        color: "#333333"
    }

    // The more menu: a tap beside it closes it.
    MouseArea {
        anchors.fill: parent
        visible: page.menuOpen
        onClicked: page.menuOpen = false
    }
    Rectangle {
        objectName: "moreMenu"
        visible: page.menuOpen
        anchors.right: parent.right
        anchors.rightMargin: 20 * page.wf
        y: bar.height - 10 * page.hf
        width: 340 * page.wf
        height: menuColumn.implicitHeight
        color: "white"
        radius: 6 * page.wf
        border.color: "#dddddd"
        Column {
            id: menuColumn
            width: parent.width
            Repeater {
                model: [ { value: "terminal", label: "terminal" }, { value: "reload", label: "reloadPOS" } ]
                delegate: Rectangle {
                    objectName: "moreItem_" + modelData.value
                    width: menuColumn.width
                    height: 90 * page.hf
                    color: itemTap.pressed ? "#eeeeee" : "transparent"
                    KelthText {
                        anchors.left: parent.left
                        anchors.leftMargin: 30 * page.wf
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: I18n.tr(modelData.label)
                        font.pixelSize: 30 * page.ff
                        color: "#222222"
                    }
                    MouseArea { id: itemTap; anchors.fill: parent; onClicked: page.act(modelData.value) }
                }
            }
        }
    }
}
