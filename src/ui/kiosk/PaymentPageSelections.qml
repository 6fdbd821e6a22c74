import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The payment tiles: card always, the counter and QR code as the kiosk
// settings offer them; two columns with the counter, three without.
Item {
    id: grid
    objectName: "PaymentPageSelections"
    property KioskPaymentPageController controller
    property real u: DesignScale.widthFactor
    readonly property int columns: controller ? controller.columns : 3
    // Tiles shrink to the height the page leaves them.
    property real maxHeight: 100000
    readonly property int count: 1 + (controller && controller.acceptCash ? 1 : 0) + (controller && controller.acceptQr ? 1 : 0)
    readonly property int rows: Math.ceil(count / columns)
    // 70 units above and below, less where the page is short.
    readonly property real margin: Math.min(70 * u, maxHeight * 0.05)
    readonly property real tileWidth: Math.min(width / columns, Math.max(0, (maxHeight - 2 * margin) / rows))
    // The tile's content shrinks with a tile below its full size.
    readonly property real fit: Math.min(1, tileWidth / (350 * u))
    height: tiles.height + 2 * margin

    component Tile: Item {
        id: tile
        property int glyph
        property string label
        property string amount
        signal clicked()
        width: grid.tileWidth
        height: grid.tileWidth
        Rectangle {
            anchors.fill: parent
            anchors.margins: 10 * grid.u
            radius: 46 * grid.u
            color: "#F3F5F5"
            Column {
                anchors.centerIn: parent
                width: parent.width - 30 * grid.u
                spacing: 10 * grid.u
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: tile.glyph
                    color: Theme.primary
                    font.pixelSize: 120 * grid.u * grid.fit
                }
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12 * grid.u
                    text: I18n.tr(tile.label)
                    color: Theme.primary
                    font.pixelSize: 33 * grid.u * grid.fit
                    font.weight: Font.Bold
                }
                KelthText {
                    objectName: "paymentTileAmount"
                    visible: text.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.amount
                    color: Theme.primary
                    font.pixelSize: 33 * grid.u * grid.fit
                    font.weight: Font.Bold
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: tile.clicked()
            }
        }
    }

    Grid {
        id: tiles
        y: grid.margin
        x: (grid.width - grid.columns * grid.tileWidth) / 2
        columns: grid.columns
        Tile {
            objectName: "paymentCardTile"
            glyph: 62383
            label: "kiosk.payment.creditCard"
            amount: grid.controller ? grid.controller.cardAmount : ""
            onClicked: if (grid.controller) grid.controller.creditCardClick()
        }
        Tile {
            objectName: "paymentCashTile"
            visible: grid.controller ? grid.controller.acceptCash : false
            glyph: 62382
            label: "kiosk.payment.cash"
            amount: grid.controller ? grid.controller.cashAmount : ""
            onClicked: if (grid.controller && !grid.controller.guard.busy) grid.controller.cashPaymentClick()
        }
        PaymentPageQrCode {
            objectName: "paymentQrTile"
            visible: grid.controller ? grid.controller.acceptQr : false
            width: grid.tileWidth
            height: grid.tileWidth
            u: grid.u * grid.fit
            onClicked: if (grid.controller) grid.controller.qrcodeClick()
        }
    }
}
