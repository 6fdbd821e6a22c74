import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One step page: five tiles a row, a modifier's (picture, name, price, the
// chosen count, the minus and plus under it where its group has them) or a
// variant's (its name, price and a "1" while chosen).
Flickable {
    id: tiles
    property int step: 0
    property var stepData: ({})
    property TabletOptionsPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property bool variant: stepData.variant === true
    readonly property bool quantityButtons: stepData.quantityButtons === true
    readonly property real gap: 24 * wf
    readonly property real tileWidth: (width - 4 * gap) / 5
    readonly property real buttonsHeight: quantityButtons ? Math.max(44, 70 * DesignScale.heightFactor) + gap / 2 : 0
    contentHeight: grid.height
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds

    Grid {
        id: grid
        columns: 5
        spacing: tiles.gap
        Repeater {
            model: tiles.stepData.tiles || []
            Column {
                id: cell
                required property var modelData
                objectName: (tiles.variant ? "variantTile_" : "modifierTile_") + tiles.step + "_" + modelData.row
                width: tiles.tileWidth
                spacing: tiles.gap / 2
                Rectangle {
                    objectName: "optionTile"
                    width: tiles.tileWidth
                    height: tiles.tileWidth / 0.9
                    radius: 16 * tiles.wf
                    color: cell.modelData.chosen ? Qt.rgba(0.62, 0.62, 0.62, 0.5) : Theme.primaryLight
                    clip: true
                    Column {
                        anchors.fill: parent
                        Image {
                            id: picture
                            objectName: "optionImage"
                            visible: cell.modelData.image.length > 0
                            width: parent.width
                            height: visible ? parent.height * 0.55 : 0
                            source: visible ? cell.modelData.image : ""
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: 400
                            asynchronous: true
                            cache: true
                        }
                        Item {
                            width: parent.width
                            height: parent.height - picture.height
                            KelthText {
                                objectName: "optionName"
                                anchors.fill: parent
                                anchors.margins: 16 * tiles.wf
                                anchors.bottomMargin: 50 * tiles.wf
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 4
                                elide: Text.ElideRight
                                text: cell.modelData.name
                                font.pixelSize: (tiles.variant ? 48 : 32) * DesignScale.fontFactor
                                font.weight: Font.Bold
                            }
                        }
                    }
                    KelthText {
                        objectName: "optionPrice"
                        visible: cell.modelData.price.length > 0
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 14 * tiles.wf
                        text: cell.modelData.price
                        font.pixelSize: 28 * DesignScale.fontFactor
                    }
                    KelthText {
                        objectName: "optionCount"
                        visible: cell.modelData.quantity > 0
                        anchors.centerIn: parent
                        text: cell.modelData.quantity
                        color: "white"
                        opacity: 0.7
                        font.pixelSize: 160 * DesignScale.fontFactor
                        font.weight: Font.Bold
                    }
                    TapArea { anchors.fill: parent; onClicked: tiles.controller.tileTap(tiles.step, cell.modelData.row) }
                }
                Row {
                    visible: tiles.quantityButtons
                    width: tiles.tileWidth
                    height: tiles.buttonsHeight - tiles.gap / 2
                    spacing: tiles.gap / 2
                    Rectangle {
                        objectName: "optionMinus"
                        width: (parent.width - parent.spacing) / 2
                        height: parent.height
                        radius: 10 * tiles.wf
                        color: "#BDBDBD"
                        KelthText { anchors.centerIn: parent; text: "\u2212"; color: "white"; font.pixelSize: 44 * DesignScale.fontFactor; font.weight: Font.Bold }
                        TapArea { anchors.fill: parent; onClicked: tiles.controller.minusTap(tiles.step, cell.modelData.row) }
                    }
                    Rectangle {
                        objectName: "optionPlus"
                        width: (parent.width - parent.spacing) / 2
                        height: parent.height
                        radius: 10 * tiles.wf
                        color: Theme.primary
                        opacity: tiles.stepData.plusDimmed ? 0.5 : 1
                        KelthText { anchors.centerIn: parent; text: "+"; color: "white"; font.pixelSize: 44 * DesignScale.fontFactor; font.weight: Font.Bold }
                        TapArea { anchors.fill: parent; onClicked: tiles.controller.plusTap(tiles.step, cell.modelData.row) }
                    }
                }
            }
        }
    }
}
