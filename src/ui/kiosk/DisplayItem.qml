import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One item tile: the card with picture and name (the only part that takes a
// tap), the price row under it and the count badge in the corner.
Item {
    id: tile
    property real u: DesignScale.widthFactor
    property string name
    property string imageUrl
    property var prices: []
    property int itemCount: 0
    signal tapped()

    Rectangle {
        id: card
        objectName: "kioskItemCard"
        anchors.top: parent.top
        anchors.topMargin: 12 * tile.u
        width: parent.width
        height: parent.height - priceRow.height - 12 * tile.u
        radius: 20 * tile.u
        color: "white"
        border.width: 1
        border.color: "#E0E0E0"
        clip: true
        Column {
            // Without a picture the name sits in the middle of the card.
            x: 10 * tile.u
            y: picture.visible ? 10 * tile.u : (card.height - height) / 2
            width: parent.width - 20 * tile.u
            spacing: 8 * tile.u
            Image {
                id: picture
                objectName: "kioskItemPicture"
                width: parent.width
                height: 200 * tile.u
                // A picture that does not load leaves the tile without one.
                visible: tile.imageUrl.length > 0 && status === Image.Ready
                source: tile.imageUrl
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 200
                asynchronous: true
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: tile.name
                color: "#222222"
                font.pixelSize: 30 * tile.u
                font.weight: Font.Bold
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tapped()
        }
    }

    Row {
        id: priceRow
        anchors.bottom: parent.bottom
        width: parent.width
        height: 50 * tile.u
        Repeater {
            model: tile.prices
            delegate: KelthText {
                required property string modelData
                width: priceRow.width / Math.max(1, tile.prices.length)
                height: priceRow.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: modelData
                color: Theme.primaryDark
                font.pixelSize: 28 * tile.u
                font.weight: Font.Bold
            }
        }
    }

    Rectangle {
        objectName: "kioskItemBadge"
        visible: tile.itemCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        width: Math.max(56 * tile.u, badgeText.implicitWidth + 20 * tile.u)
        height: 56 * tile.u
        radius: height / 2
        color: Theme.secondary
        KelthText {
            id: badgeText
            anchors.centerIn: parent
            text: tile.itemCount
            color: "white"
            font.pixelSize: 30 * tile.u
            font.weight: Font.Bold
        }
    }
}
