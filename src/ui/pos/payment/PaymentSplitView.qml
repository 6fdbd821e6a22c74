import QtQuick
import Kelth.Controls
import Kelth.Pos

// The split strip under the totals: a scrolling row of the group's checks
// (the current one on the primary colour, paid ones stamped) and the button
// that opens the picker of all checks. Taps go to the controller.
Item {
    id: view
    objectName: "paymentSplitView"
    required property PaymentSplitController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real side: 20 * wf
    implicitHeight: Math.max(250 * hf, 180)

    Column {
        x: view.side
        width: view.width - 2 * view.side
        height: view.height - 20 * view.hf
        spacing: 15 * view.hf

        ListView {
            id: tiles
            objectName: "splitTiles"
            width: parent.width
            height: parent.height - viewAll.height - parent.spacing
            orientation: ListView.Horizontal
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            spacing: 5 * view.wf
            model: view.controller.tiles
            delegate: Rectangle {
                id: tile
                required property var modelData
                objectName: "splitTile_" + modelData.position
                readonly property color ink: modelData.current ? "white" : Theme.primary
                // A whole tile fits a narrow strip.
                width: Math.min(Math.max(190 * view.wf, 120), tiles.width)
                height: tiles.height
                radius: 4
                color: modelData.current ? Theme.primary : "white"
                border.width: 1
                border.color: Theme.primary
                KelthText {
                    objectName: "splitTileNumber"
                    x: 10 * view.wf
                    y: 10 * view.hf
                    width: parent.width - 20 * view.wf
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: tile.modelData.numberText
                    color: tile.ink
                    font.pixelSize: DesignScale.readable(24)
                    font.weight: Font.Bold
                }
                KelthText {
                    objectName: "splitTileAmount"
                    anchors.right: parent.right
                    anchors.rightMargin: 10 * view.wf
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10 * view.hf
                    width: parent.width - 20 * view.wf
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 11
                    text: tile.modelData.amountText
                    color: tile.ink
                    font.pixelSize: DesignScale.readable(20)
                }
                KelthText {
                    objectName: "splitPaidStamp_" + tile.modelData.position
                    anchors.centerIn: parent
                    text: "PAID"
                    color: Theme.error
                    opacity: tile.modelData.paid ? 0.7 : 0
                    rotation: -10  // -0.17453292519943295 rad
                    font.pixelSize: DesignScale.readable(40)
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.controller.tap(tile.modelData.position)
                }
            }
        }
        Rectangle {
            id: viewAll
            objectName: "splitViewAll"
            width: parent.width
            height: Math.max(60 * view.hf, 44)
            radius: 4
            color: viewAllTap.pressed ? Theme.primaryLight : "white"
            border.width: 2
            border.color: Theme.primaryDark
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 12 * view.wf
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                text: view.controller.viewAllText
                color: Theme.primaryDark
                font.pixelSize: Math.max(35 * DesignScale.fontFactor, 16)
            }
            MouseArea {
                id: viewAllTap
                anchors.fill: parent
                onClicked: view.controller.viewAll()
            }
        }
    }
}
