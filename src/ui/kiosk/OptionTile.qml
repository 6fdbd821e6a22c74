import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One tile of an option group: the name over its price. `highlight` tiles
// (variants, sizes, requests) fill in the primary colour when chosen; the
// others take a secondary border and show the "x" badge from 1. With
// `quantities` the remove and add buttons stand 10 below the tile.
Item {
    id: tile
    property real u: DesignScale.widthFactor
    property string prefix: "kioskOption"
    property int row: 0
    property string name
    property string price
    property bool chosen: false
    property int quantity: 0
    property int nameFont: 0
    property bool highlight: false
    property bool quantities: false
    signal tapped()
    signal added()
    signal removed()


    Rectangle {
        id: card
        objectName: tile.prefix + "Tile_" + tile.row
        property bool chosen: tile.chosen
        width: parent.width
        height: Math.min(240 * tile.u, tile.height - (tile.quantities ? buttons.height + 10 * tile.u : 0))
        radius: 16 * tile.u
        color: tile.highlight && tile.chosen ? Theme.primaryDark : "white"
        border.width: !tile.highlight && tile.chosen ? 5 : 1
        border.color: !tile.highlight && tile.chosen ? Theme.secondary : "#D0D0D0"
        Column {
            anchors.centerIn: parent
            width: parent.width - 20 * tile.u
            spacing: 6 * tile.u
            Item {
                width: parent.width
                height: tile.nameFont > 0 ? Math.min(150 * tile.u, card.height - 60 * tile.u) : nameText.height
                KelthText {
                    id: nameText
                    anchors.centerIn: parent
                    width: parent.width
                    height: tile.nameFont > 0 ? parent.height : implicitHeight
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    fontSizeMode: tile.nameFont > 0 ? Text.Fit : Text.FixedSize
                    minimumPixelSize: 10
                    text: tile.name
                    color: tile.highlight && tile.chosen ? "white" : "#222222"
                    font.pixelSize: (tile.nameFont > 0 ? tile.nameFont : 36) * tile.u
                    font.weight: Font.Bold
                }
            }
            KelthText {
                objectName: tile.prefix + "Price_" + tile.row
                visible: tile.price.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tile.price
                color: tile.highlight && tile.chosen ? "white" : Theme.primaryDark
                font.pixelSize: 30 * tile.u
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.tapped()
        }
    }

    Rectangle {
        objectName: tile.prefix + "Badge_" + tile.row
        visible: !tile.highlight && tile.quantity >= 1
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
        visible: tile.quantities
        anchors.top: card.bottom
        anchors.topMargin: 10 * tile.u
        anchors.horizontalCenter: parent.horizontalCenter
        height: 70 * tile.u
        spacing: 16 * tile.u
        KioskQtyButton {
            objectName: tile.prefix + "Minus_" + tile.row
            u: tile.u
            width: Math.min(90 * tile.u, (tile.width - 16 * tile.u) / 2)
            height: buttons.height
            active: tile.quantity >= 1
            plus: false
            onClicked: tile.removed()
        }
        KioskQtyButton {
            objectName: tile.prefix + "Plus_" + tile.row
            u: tile.u
            width: Math.min(90 * tile.u, (tile.width - 16 * tile.u) / 2)
            height: buttons.height
            onClicked: tile.added()
        }
    }
}
