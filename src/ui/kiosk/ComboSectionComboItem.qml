import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One choice of a combo section: its picture (or an empty space of the same
// height), name and price on a card with the secondary border and the "x"
// badge while chosen, and minus and plus under it.
Item {
    id: tile
    property real u: DesignScale.widthFactor
    property string prefix: "kioskCombo"
    property int row: 0
    property string name
    property string price
    property string imageUrl
    property int quantity: 0
    signal tapped()
    signal added()
    signal removed()

    height: card.height + 16 * u + buttons.height

    Rectangle {
        id: card
        objectName: tile.prefix + "Tile_" + tile.row
        property bool chosen: tile.quantity >= 1
        width: parent.width
        height: column.height + 24 * tile.u
        radius: 16 * tile.u
        color: "white"
        border.width: chosen ? 5 : 1
        border.color: chosen ? Theme.secondary : "#D0D0D0"
        Column {
            id: column
            y: 12 * tile.u
            x: 12 * tile.u
            width: parent.width - 24 * tile.u
            spacing: 6 * tile.u
            Item {
                width: parent.width
                height: 180 * tile.u
                Image {
                    objectName: tile.prefix + "Picture_" + tile.row
                    anchors.fill: parent
                    visible: tile.imageUrl.length > 0 && status === Image.Ready
                    source: tile.imageUrl
                    fillMode: Image.PreserveAspectFit
                    sourceSize.height: 180
                    asynchronous: true
                }
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tile.name
                font.pixelSize: 30 * tile.u
                font.weight: Font.Bold
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tile.price
                color: Theme.primaryDark
                font.pixelSize: 28 * tile.u
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tapped()
        }
    }

    Rectangle {
        objectName: tile.prefix + "Badge_" + tile.row
        visible: tile.quantity >= 1
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: -10 * tile.u
        anchors.rightMargin: -6 * tile.u
        width: Math.max(56 * tile.u, badgeText.implicitWidth + 20 * tile.u)
        height: 48 * tile.u
        radius: height / 2
        color: Theme.secondary
        KelthText {
            id: badgeText
            anchors.centerIn: parent
            text: "x" + tile.quantity
            color: "white"
            font.pixelSize: 28 * tile.u
            font.weight: Font.Bold
        }
    }

    Row {
        id: buttons
        anchors.top: card.bottom
        anchors.topMargin: 16 * tile.u
        anchors.horizontalCenter: parent.horizontalCenter
        height: 70 * tile.u
        spacing: 20 * tile.u
        KioskQtyButton {
            objectName: tile.prefix + "Minus_" + tile.row
            u: tile.u
            width: Math.min(110 * tile.u, (tile.width - 20 * tile.u) / 2)
            height: buttons.height
            active: tile.quantity >= 1
            plus: false
            onClicked: tile.removed()
        }
        KioskQtyButton {
            objectName: tile.prefix + "Plus_" + tile.row
            u: tile.u
            width: Math.min(110 * tile.u, (tile.width - 20 * tile.u) / 2)
            height: buttons.height
            onClicked: tile.added()
        }
    }
}
