import QtQuick
import Kelth.Controls
import Kelth.Pos

// The split by amount: the total, what remains, the keyed amount with its
// keyboard, "Remainder" and add; the checks' amounts as cards on the right.
Item {
    id: view
    objectName: "SplitCustomView"
    required property SplitCustomController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real margin: 16 * wf

    Column {
        id: entry
        x: view.margin
        width: Math.max(600 * view.wf, 300)
        height: parent.height
        spacing: 10 * view.hf

        KelthText {
            objectName: "splitCustomTotal"
            width: parent.width
            elide: Text.ElideRight
            text: view.controller.totalText
            font.bold: true
            font.pixelSize: DesignScale.readable(30)
        }
        KelthText {
            width: parent.width
            elide: Text.ElideRight
            text: I18n.tr("amountRemaining")
            color: "#616161"
            font.pixelSize: DesignScale.readable(24)
        }
        KelthText {
            objectName: "splitRemaining"
            width: parent.width
            text: view.controller.remainingText
            color: Theme.primary
            font.bold: true
            font.pixelSize: DesignScale.readable(40)
        }
        Rectangle {
            width: parent.width
            height: Math.max(90 * view.hf, 44)
            radius: 6
            border.color: "#BDBDBD"
            KelthText {
                objectName: "splitAmountField"
                anchors.right: parent.right
                anchors.rightMargin: 16 * view.wf
                anchors.verticalCenter: parent.verticalCenter
                text: view.controller.fieldText
                font.pixelSize: DesignScale.readable(40)
            }
        }
        NumberKeyboard {
            id: keys
            objectName: "splitKeyboard"
            readonly property real buttonsHeight: Math.max(100 * view.hf, 48)
            keyWidth: entry.width / 3
            // What the column leaves above the two buttons, four rows of keys.
            keyHeight: Math.max((entry.height - y - buttonsHeight - entry.spacing) / 4, 40)
            keyPadding: 3 * view.wf
            iconSize: DesignScale.readable(28)
            fontSize: DesignScale.readable(36)
            onKeyPress: (key) => view.controller.numberPadOnClicked(key)
        }
        Row {
            width: parent.width
            spacing: 10 * view.wf
            Button {
                objectName: "splitRemainder"
                width: parent.width - add.width - parent.spacing
                height: keys.buttonsHeight
                text: I18n.tr("labels.remainder")
                fontSize: DesignScale.readable(30)
                bold: true
                onPressed: view.controller.amountRemainingOnClicked()
            }
            Button {
                id: add
                objectName: "splitAdd"
                width: Math.max(160 * view.wf, 64)
                height: keys.buttonsHeight
                content: Component {
                    KelthIcon {
                        codePoint: 0xF00C
                        color: "white"
                        font.pixelSize: DesignScale.readable(40)
                    }
                }
                onPressed: view.controller.addOnClicked()
            }
        }
    }

    GridView {
        id: cards
        objectName: "splitCustomCards"
        x: entry.x + entry.width + 2 * view.margin
        width: view.width - x - view.margin
        height: parent.height
        cellWidth: width / 3
        cellHeight: Math.max(180 * view.hf, 96)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.controller.cards
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            objectName: "splitCustomCard_" + index
            width: cards.cellWidth
            height: cards.cellHeight
            Rectangle {
                anchors.fill: parent
                anchors.margins: 8 * view.wf
                radius: 6
                border.color: "#DDDDDD"
                KelthText {
                    objectName: "splitCustomCardTitle"
                    x: 12 * view.wf
                    width: parent.width - x - remove.width
                    height: remove.height
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: cell.modelData.title
                    font.bold: true
                    font.pixelSize: DesignScale.readable(26)
                }
                Item {
                    id: remove
                    objectName: "splitCustomDelete_" + cell.index
                    anchors.right: parent.right
                    width: Math.max(deleteText.implicitWidth + 24 * view.wf, 48)
                    height: Math.max(64 * view.hf, 48)
                    KelthText {
                        id: deleteText
                        anchors.centerIn: parent
                        text: I18n.tr("delete")
                        color: "#D32F2F"
                        font.pixelSize: DesignScale.readable(22)
                    }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.deleteOnClicked(cell.index) }
                }
                KelthText {
                    objectName: "splitCustomAmount"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 14 * view.hf
                    x: 12 * view.wf
                    text: cell.modelData.amount
                    font.pixelSize: DesignScale.readable(34)
                }
            }
        }
    }
}
