import QtQuick
import Kelth.Controls
import Kelth.Pos

// The picker of a split group's checks: the table in the header band with
// the close button, then the checks four to a row on their status colours.
// A tap closes with that check; the close button with none.
Rectangle {
    id: picker
    objectName: "ShowSplitOrder"
    required property ShowSplitOrderController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real pad: 20 * wf
    readonly property real columnGap: 40 * wf
    readonly property real tileWidth: (width - 2 * pad - 3 * columnGap) / 4
    implicitWidth: Math.max(1000 * wf, 640)
    implicitHeight: header.height + grid.implicitHeight + 2 * pad
    radius: 4
    clip: true
    color: "white"

    Rectangle {
        id: header
        objectName: "splitPickerHeader"
        width: parent.width
        height: Math.max(120 * picker.hf, 64)
        color: Theme.primary
        KelthText {
            objectName: "splitPickerTable"
            anchors.centerIn: parent
            width: parent.width - 2 * close.width - 2 * picker.pad
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: picker.controller.tableName
            color: "white"
            font.pixelSize: DesignScale.readable(40)
            font.weight: Font.Bold
        }
        Item {
            id: close
            objectName: "splitPickerClose"
            anchors.right: parent.right
            width: height
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62138
                color: "white"
                font.pixelSize: DesignScale.readable(60)
            }
            MouseArea {
                anchors.fill: parent
                onClicked: picker.controller.close()
            }
        }
    }
    Grid {
        id: grid
        objectName: "splitPickerGrid"
        x: picker.pad
        y: header.height + picker.pad
        columns: 4
        columnSpacing: picker.columnGap
        rowSpacing: 50 * picker.hf
        Repeater {
            model: picker.controller.tiles
            Rectangle {
                id: tile
                required property var modelData
                required property int index
                objectName: "splitPickerTile_" + index
                readonly property color ink: modelData.open ? Theme.textSelection : "white"
                width: picker.tileWidth
                height: Math.max(texts.implicitHeight + 24 * picker.hf, picker.tileWidth * 0.75)
                radius: 4
                color: modelData.color
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    x: 12 * picker.wf
                    width: parent.width - 24 * picker.wf
                    spacing: 6 * picker.hf
                    Repeater {
                        model: [
                            { text: tile.modelData.numberText, bold: true },
                            { text: tile.modelData.timeText, bold: false },
                            { text: tile.modelData.serverName, bold: false },
                            { text: tile.modelData.amountText, bold: false }
                        ]
                        KelthText {
                            required property var modelData
                            width: texts.width
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 11
                            text: modelData.text
                            color: tile.ink
                            font.pixelSize: Math.max(28 * DesignScale.fontFactor, 16)
                            font.weight: modelData.bold ? Font.Bold : Font.Normal
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: picker.controller.choose(tile.index)
                }
            }
        }
    }
}
