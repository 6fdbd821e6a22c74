import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One tile: the picture (or the name on a white card), the name, the price
// line, the add control and the count of the item's new lines.
Item {
    id: tile
    property int row: 0
    property string name
    property bool nameCard: true
    property string imageUrl
    property var prices: []
    property var buttons: []
    property int tileCount: 0
    property TabletMenuPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property bool adds: controller && !controller.digitalMenu
    objectName: "foodTile_" + row

    Flickable {
        // The content scrolls inside the tile when it does not fit.
        anchors.fill: parent
        anchors.margins: 14 * tile.wf
        contentHeight: column.height
        clip: true
        interactive: contentHeight > height
        Column {
            id: column
            width: parent.width
            spacing: 10 * tile.wf

            Rectangle {
                id: picture
                objectName: "tilePicture"
                width: parent.width
                height: tile.height * 0.5
                radius: 14 * tile.wf
                color: "white"
                border.width: 1
                border.color: "#DDDDDD"
                clip: true
                Image {
                    objectName: "tileImage"
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: !tile.nameCard && tile.imageUrl.length > 0
                    source: visible ? tile.imageUrl : ""
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 480
                    asynchronous: true
                    cache: true
                }
                KelthText {
                    objectName: "tileNameCard"
                    anchors.fill: parent
                    anchors.margins: 16 * tile.wf
                    visible: tile.nameCard
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    text: tile.name
                    font.pixelSize: 34 * DesignScale.fontFactor
                    font.weight: Font.Bold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (tile.controller) tile.controller.openCard(tile.row)
                }
            }

            KelthText {
                objectName: "tileTitle"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: tile.name
                font.pixelSize: 30 * DesignScale.fontFactor
            }

            Row {
                objectName: "tilePrices"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 175 * tile.wf * Math.max(1, tile.prices.length))
                Repeater {
                    model: tile.prices
                    KelthText {
                        required property string modelData
                        width: parent.width / Math.max(1, tile.prices.length)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: modelData
                        color: Theme.primary
                        font.pixelSize: 30 * DesignScale.fontFactor
                        font.weight: Font.Bold
                    }
                }
            }

            AddToOrderButton {
                objectName: "tileAdd"
                visible: tile.adds
                width: parent.width
                buttons: tile.buttons
                onAdd: (variantId) => tile.controller.addTap(tile.row, variantId, false)
            }
        }
    }

    Rectangle {
        objectName: "tileBadge"
        visible: tile.adds && tile.tileCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        width: Math.max(52 * tile.wf, badgeText.implicitWidth + 16)
        height: width
        radius: width / 2
        color: "#E53935"
        KelthText {
            id: badgeText
            anchors.centerIn: parent
            text: tile.tileCount
            color: "white"
            font.pixelSize: 28 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
    }
}
