import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The shared-table sheet: the table's name, one block per party with its
// order tiles (two a row) and its three actions, then "addParty". Every tap
// goes to the controller, which closes the sheet with its answer.
Rectangle {
    id: sheet
    objectName: "ShowShareTable"
    signal done(var value)
    property HandheldShareTable controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: DesignScale.windowWidth - 60 * wf
    implicitHeight: Math.min(DesignScale.windowHeight * 0.85,
                             header.height + blocks.contentHeight + add.height + 60 * hf)
    radius: 16 * wf
    color: "white"
    clip: true

    Rectangle {
        id: header
        width: parent.width
        height: 100 * sheet.hf
        radius: sheet.radius
        color: Theme.primary
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        KelthText {
            objectName: "shareTableName"
            anchors.centerIn: parent
            width: parent.width - 40 * sheet.wf
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: sheet.controller ? sheet.controller.name : ""
            color: "white"
            font.bold: true
            font.pixelSize: 44 * sheet.ff
        }
    }

    Flickable {
        id: blocks
        objectName: "shareTableParties"
        anchors.top: header.bottom
        anchors.topMargin: 20 * sheet.hf
        anchors.bottom: add.top
        anchors.bottomMargin: 20 * sheet.hf
        x: 20 * sheet.wf
        width: parent.width - 40 * sheet.wf
        contentWidth: width
        contentHeight: partyColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
          id: partyColumn
          width: blocks.width
          spacing: 20 * sheet.hf
          Repeater {
          model: sheet.controller ? sheet.controller.parties : []
          Rectangle {
            id: block
            required property var modelData
            required property int index
            objectName: "shareParty_" + index
            width: blocks.width
            height: blockColumn.implicitHeight + 4
            border.width: 2
            border.color: Theme.primary
            radius: 8 * sheet.wf
            Column {
                id: blockColumn
                x: 2
                y: 2
                width: parent.width - 4
                KelthText {
                    objectName: "sharePartyTitle_" + block.index
                    x: 20 * sheet.wf
                    height: 70 * sheet.hf
                    verticalAlignment: Text.AlignVCenter
                    text: I18n.tr("partyNumbered", { number: block.modelData.number })
                    color: Theme.primary
                    font.bold: true
                    font.pixelSize: 32 * sheet.ff
                }
                Grid {
                    id: grid
                    x: 16 * sheet.wf
                    columns: 2
                    spacing: 16 * sheet.wf
                    readonly property real tileWidth: (blockColumn.width - 32 * sheet.wf - spacing) / 2
                    Repeater {
                        model: block.modelData.orders
                        Rectangle {
                            id: tile
                            required property var modelData
                            required property int index
                            objectName: "shareOrder_" + block.index + "_" + index
                            width: grid.tileWidth
                            height: width / 1.2
                            radius: 8 * sheet.wf
                            color: modelData.colour ? modelData.colour : Theme.primary
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 20 * sheet.wf
                                spacing: 8 * sheet.hf
                                Repeater {
                                    model: [tile.modelData.number, tile.modelData.seatTime, tile.modelData.staff,
                                            tile.modelData.amount]
                                    KelthText {
                                        required property string modelData
                                        required property int index
                                        objectName: "shareOrderLine_" + index
                                        width: parent.width
                                        horizontalAlignment: Text.AlignHCenter
                                        wrapMode: Text.Wrap
                                        maximumLineCount: index === 0 ? 2 : 1
                                        elide: Text.ElideRight
                                        text: modelData
                                        color: "white"
                                        font.bold: index === 0
                                        font.pixelSize: 26 * sheet.ff
                                    }
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: sheet.controller.chooseOrder(block.index, tile.index)
                            }
                        }
                    }
                }
                Item { width: 1; height: 16 * sheet.hf }
                Rectangle { width: parent.width; height: 1; color: Theme.primary }
                Row {
                    width: parent.width
                    height: 90 * sheet.hf
                    Repeater {
                        model: sheet.controller ? sheet.controller.actions : []
                        Item {
                            required property string modelData
                            required property int index
                            objectName: "sharePartyAction_" + block.index + "_" + modelData
                            width: parent.width / 3
                            height: parent.height
                            Rectangle {
                                visible: parent.index > 0
                                width: 1
                                height: parent.height * 0.6
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.primary
                            }
                            KelthText {
                                anchors.centerIn: parent
                                width: parent.width - 16 * sheet.wf
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                text: I18n.tr(parent.modelData)
                                color: Theme.primary
                                font.bold: true
                                font.pixelSize: 26 * sheet.ff
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !sheet.controller.actionGuard.busy
                                onClicked: sheet.controller.act(block.index, parent.index)
                            }
                        }
                    }
                }
            }
        }
          }
        }
    }

    Button {
        id: add
        objectName: "shareTableAdd"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * sheet.hf
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40 * sheet.wf
        height: 100 * sheet.hf
        noBorder: true
        content: Component {
            Row {
                spacing: 16 * sheet.wf
                KelthIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF3CE  // plus
                    color: "white"
                    font.pixelSize: 34 * sheet.ff
                }
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("addParty")
                    color: "white"
                    font.bold: true
                    font.pixelSize: 32 * sheet.ff
                }
            }
        }
        onPressed: sheet.controller.addParty()
    }
}
