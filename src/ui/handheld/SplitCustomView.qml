import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The split by amount: the balance, the typed amount, the remaining button
// and the add button over the grid of amounts; the keypad below.
Item {
    id: view
    objectName: "SplitCustomView"
    property HandheldSplitCustomController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    Item {
        id: upper
        width: parent.width
        height: parent.height / 2

        Row {
            id: header
            anchors.top: parent.top
            anchors.topMargin: 12 * view.hf
            x: 12 * view.wf
            width: parent.width - 24 * view.wf
            height: 130 * view.hf
            spacing: 10 * view.wf
            readonly property real cell: (width - 3 * spacing - addBox.width) / 3

            Column {
                width: header.cell
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * view.hf
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: I18n.tr("balance")
                    font.pixelSize: 22 * view.ff
                    color: "#616161"
                }
                KelthText {
                    objectName: "splitCustomBalance"
                    width: parent.width
                    height: 60 * view.hf
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: view.controller ? view.controller.balanceText : ""
                    font.bold: true
                    font.pixelSize: 30 * view.ff
                    color: "black"
                }
            }
            Column {
                width: header.cell
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * view.hf
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: I18n.tr("splitByAmount")
                    font.pixelSize: 22 * view.ff
                    color: "#616161"
                }
                Rectangle {
                    width: parent.width
                    height: 60 * view.hf
                    color: "white"
                    border.color: "#bdbdbd"
                    radius: 4
                    KelthText {
                        objectName: "splitCustomInput"
                        anchors.fill: parent
                        anchors.rightMargin: 8 * view.wf
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 12
                        text: view.controller ? view.controller.inputText : ""
                        font.bold: true
                        font.pixelSize: 32 * view.ff
                        color: "black"
                    }
                }
            }
            Column {
                width: header.cell
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * view.hf
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: I18n.tr("amountRemaining")
                    font.pixelSize: 22 * view.ff
                    color: "#616161"
                }
                Button {
                    objectName: "splitCustomRemaining"
                    width: parent.width
                    height: Math.max(60 * view.hf, 40)
                    text: view.controller ? view.controller.remainingText : ""
                    bold: true
                    fontSize: 28 * view.ff
                    onPressed: if (view.controller) view.controller.amountRemainingOnClicked()
                }
            }
            Item {
                id: addBox
                objectName: "splitCustomAdd"
                width: Math.max(80 * view.wf, 44)
                height: width
                anchors.bottom: parent.bottom
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: 0xF2BC  // plus-circle
                    color: Theme.primary
                    font.pixelSize: 72 * view.ff
                }
                TapArea { onClicked: if (view.controller) view.controller.addOnClicked() }
            }
        }
        Rectangle {
            id: divider
            anchors.top: header.bottom
            anchors.topMargin: 10 * view.hf
            width: parent.width
            height: 2
            color: "#e0e0e0"
        }
        Flickable {
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: tiles.height + 20 * view.hf
            clip: true
            Grid {
                id: tiles
                x: 12 * view.wf
                y: 12 * view.hf
                width: parent.width - 24 * view.wf
                columns: 4
                spacing: 12 * view.wf
                readonly property real tile: (width - 3 * spacing) / 4
                Repeater {
                    model: view.controller ? view.controller.tiles : []
                    delegate: Item {
                        required property int index
                        required property var modelData
                        objectName: "splitCustomTile_" + index
                        width: tiles.tile
                        height: Math.max(Math.min(tiles.tile * 0.85, 220 * view.hf), 90)
                        Rectangle {
                            anchors.fill: parent
                            anchors.topMargin: 14 * view.hf
                            anchors.rightMargin: 14 * view.wf
                            color: "white"
                            border.color: Theme.primary
                            radius: 6
                            clip: true
                            Rectangle {
                                id: band
                                width: parent.width
                                height: 44 * view.hf
                                color: Theme.primary
                                KelthText {
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 12
                                    text: modelData.title
                                    font.pixelSize: 20 * view.ff
                                    color: "white"
                                }
                            }
                            KelthText {
                                anchors.top: band.bottom
                                anchors.bottom: parent.bottom
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 12
                                text: modelData.amount
                                font.bold: true
                                font.pixelSize: 30 * view.ff
                                color: "black"
                            }
                        }
                        KelthIcon {
                            anchors.top: parent.top
                            anchors.right: parent.right
                            codePoint: 0xF2C2  // minus-circle
                            color: "#D32F2F"
                            font.pixelSize: 34 * view.ff
                        }
                        TapArea { onClicked: if (view.controller) view.controller.customAmountOnClicked(index) }
                    }
                }
            }
        }
    }

    NumberKeyboard {
        objectName: "splitCustomKeypad"
        anchors.top: upper.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        readonly property real keyH: (view.height / 2 - 20 * view.hf) / 4
        keyWidth: Math.min(view.width / 3, 220 * view.wf)
        keyHeight: keyH
        iconSize: 36 * view.ff
        fontSize: 44 * view.ff
        textColor: Theme.primary
        backgroundColor: "white"
        borderColor: Theme.primaryLight
        onKeyPress: (k) => { if (view.controller) view.controller.numberPadOnClicked(k) }
    }
}
