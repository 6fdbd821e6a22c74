import QtQuick
import Kelth.Controls

// The start-up page: the branch card, then the server card with the servers
// the scan found and its refresh button, over the darkened start picture.
Rectangle {
    id: page
    objectName: "StartUpPage"
    property StartUpController controller: StartUpController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real rowHeight: 90 * ff
    color: "#1B3A4B"

    // The start picture's stand-in: a dark gradient under the 50% black.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#2E5E73" }
            GradientStop { position: 1; color: "#0E2530" }
        }
    }
    Rectangle { anchors.fill: parent; color: "black"; opacity: 0.5 }

    component Card: Rectangle {
        id: card
        property string title
        property var rows: []
        property bool refreshable: false
        signal chosen(int index)
        signal refreshed()
        width: Math.min(900 * page.ff, page.width - 80 * page.ff)
        height: header.height + Math.min(rows.length, 5) * page.rowHeight
        radius: 12 * page.ff
        color: "white"
        clip: true
        Rectangle {
            id: header
            width: parent.width
            height: 100 * page.ff
            color: Theme.primary
            radius: card.radius
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: card.radius; color: parent.color }
            KelthText {
                anchors.left: parent.left
                anchors.leftMargin: 32 * page.ff
                anchors.right: parent.right
                anchors.rightMargin: (card.refreshable ? 110 : 32) * page.ff
                anchors.verticalCenter: parent.verticalCenter
                text: card.title
                elide: Text.ElideRight
                color: "white"
                font.bold: true
                font.pixelSize: 36 * page.ff
            }
            Rectangle {
                objectName: "startUpRefresh"
                visible: card.refreshable
                anchors.right: parent.right
                anchors.rightMargin: 20 * page.ff
                anchors.verticalCenter: parent.verticalCenter
                width: 72 * page.ff
                height: width
                radius: width / 2
                color: refreshTap.pressed ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                KelthIcon { anchors.centerIn: parent; codePoint: 0xF021; color: "white"; font.pixelSize: 40 * page.ff }
                MouseArea { id: refreshTap; anchors.fill: parent; onClicked: card.refreshed() }
            }
        }
        ListView {
            y: header.height
            width: parent.width
            height: parent.height - header.height
            clip: true
            model: card.rows
            boundsBehavior: Flickable.StopAtBounds
            delegate: Rectangle {
                required property string modelData
                required property int index
                width: ListView.view.width
                height: page.rowHeight
                color: rowTap.pressed ? Theme.primaryLight : "white"
                KelthText {
                    anchors.left: parent.left
                    anchors.leftMargin: 32 * page.ff
                    anchors.right: parent.right
                    anchors.rightMargin: 32 * page.ff
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.modelData
                    elide: Text.ElideRight
                    font.pixelSize: 32 * page.ff
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
                MouseArea { id: rowTap; anchors.fill: parent; onClicked: card.chosen(parent.index) }
            }
        }
    }

    Item {
        anchors.fill: parent
        clip: true
        Row {
            // The step slides, the page's own resizing does not.
            property real step: page.controller.page
            Behavior on step { NumberAnimation { duration: 500; easing.type: Easing.InQuad } }
            x: -step * page.width
            Item {
                width: page.width
                height: page.height
                Card {
                    objectName: "branchCard"
                    anchors.centerIn: parent
                    title: "Please select a branch"
                    rows: page.controller.branchNames
                    onChosen: (index) => page.controller.chooseBranch(index)
                }
            }
            Item {
                width: page.width
                height: page.height
                Card {
                    objectName: "serverCard"
                    anchors.centerIn: parent
                    title: "Please select a server IP address"
                    rows: page.controller.servers
                    refreshable: true
                    onChosen: (index) => page.controller.chooseServer(index)
                    onRefreshed: page.controller.refresh()
                }
            }
        }
    }
}
