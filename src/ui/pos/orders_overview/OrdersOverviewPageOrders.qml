import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card grid: the holder's orders left to right in rows, scrolling; one
// card height for all, from the display settings.
Flickable {
    id: grid
    objectName: "OrdersOverviewPageOrders"
    required property OrdersOverviewPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real gap: controller.cardGap(DesignScale.windowWidth / Math.max(1, DesignScale.windowHeight)) * wf
    readonly property real lineFont: DesignScale.readable(controller.fontSize)
    clip: true
    contentHeight: Math.max(height, flow.height + 24 * hf)
    boundsBehavior: Flickable.StopAtBounds

    MouseArea {
        width: grid.width
        height: grid.contentHeight
        onClicked: grid.controller.hideSearch()
    }
    Flow {
        id: flow
        x: 16 * grid.wf
        y: 12 * grid.hf
        width: grid.width - 32 * grid.wf
        spacing: grid.gap
        Repeater {
            model: grid.controller.cards
            delegate: Rectangle {
                id: card
                required property string orderId
                required property color statusColor
                required property string typeLabel
                required property string tableName
                required property bool showCar
                required property int platformGlyph
                required property var lines
                objectName: "overviewCard_" + orderId
                // Never narrower than its lines need at the readable floor, so
                // a small window shows fewer columns rather than cut texts.
                width: Math.max(165 * grid.wf, 12 * grid.lineFont)
                // The card height of the settings, with the lines at a readable size.
                height: (grid.controller.maxLines * grid.lineFont + 20 * grid.hf) * 1.4 + 24 * grid.hf
                color: "white"
                border.width: 2
                border.color: statusColor
                radius: 4

                Rectangle {
                    id: strip
                    width: parent.width
                    height: Math.max(26 * grid.hf, DesignScale.readable(15) + 6)
                    color: card.statusColor
                    radius: 4
                    KelthIcon {
                        id: platform
                        visible: card.platformGlyph > 0
                        width: visible ? implicitWidth : 0
                        anchors.left: parent.left
                        anchors.leftMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: card.platformGlyph
                        color: "white"
                        font.pixelSize: DesignScale.readable(15)
                    }
                    KelthText {
                        anchors.left: platform.right
                        anchors.right: sideRow.left
                        anchors.margins: 2
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: card.typeLabel
                        color: "white"
                        font.pixelSize: DesignScale.readable(15)
                        font.weight: Font.DemiBold
                    }
                    Row {
                        id: sideRow
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        KelthIcon {
                            visible: card.showCar
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: 62241
                            color: "white"
                            font.pixelSize: DesignScale.readable(14)
                        }
                        KelthText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: card.tableName
                            color: "white"
                            font.pixelSize: DesignScale.readable(15)
                            font.weight: Font.DemiBold
                        }
                    }
                }
                Column {
                    anchors.top: strip.bottom
                    anchors.topMargin: 6 * grid.hf
                    x: 8 * grid.wf
                    width: parent.width - 16 * grid.wf
                    spacing: 2 * grid.hf
                    Repeater {
                        model: card.lines
                        delegate: KelthIconWithText {
                            required property var modelData
                            width: parent.width
                            icon: modelData.glyph
                            text: modelData.text
                            color: "black"
                            fontSize: grid.lineFont
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: grid.controller.tapCard(card.orderId)
                }
            }
        }
    }
}
