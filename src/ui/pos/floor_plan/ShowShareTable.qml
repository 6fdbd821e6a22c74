import QtQuick
import Kelth.Controls
import Kelth.Pos

// Which party of a shared table: one card per party in its status colour,
// then the add card. Closes with the card's index, "addParty", or nothing
// from the close button.
Rectangle {
    id: picker
    objectName: "ShowShareTable"
    required property ShareTableController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: Math.max(controller.minWidth * wf, Math.min(flow.implicitWidth, 1200 * wf))
    implicitHeight: bar.height + area.height
    radius: 4 * wf
    clip: true
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 50 * picker.hf
        color: Theme.primary
        KelthText {
            anchors.left: parent.left
            anchors.leftMargin: 20 * picker.wf
            anchors.verticalCenter: parent.verticalCenter
            text: picker.controller.title
            color: "white"
            font.bold: true
            font.pixelSize: 20 * picker.ff
        }
        KelthIcon {
            objectName: "shareTableClose"
            anchors.right: parent.right
            anchors.rightMargin: 10 * picker.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62138
            color: "white"
            font.pixelSize: 30 * picker.ff
            TapArea {
                reach: 10 * picker.wf
                onClicked: picker.done(undefined)
            }
        }
    }
    Flickable {
        id: area
        y: bar.height
        width: parent.width
        height: Math.min(400 * picker.hf, flow.implicitHeight)
        contentHeight: flow.implicitHeight
        clip: true
        Flow {
            id: flow
            width: area.width
            padding: 20 * picker.wf
            spacing: 20 * picker.wf
            Repeater {
                model: picker.controller.cards
                Button {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "shareTableCard_" + index
                    width: 110 * picker.wf
                    height: 110 * picker.wf
                    backgroundColor: modelData.color ? modelData.color : Theme.primary
                    borderColor: backgroundColor
                    badgeText: modelData.badge
                    content: Component {
                        Column {
                            Repeater {
                                model: card.modelData.lines
                                KelthText {
                                    required property var modelData
                                    width: 100 * picker.wf
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    text: modelData
                                    font.bold: true
                                    font.pixelSize: 13 * picker.ff
                                    color: card.cardColor
                                }
                            }
                        }
                    }
                    readonly property color cardColor: modelData.selectedText ? Theme.textSelection : "white"
                    onPressed: picker.done(index)
                }
            }
            Button {
                objectName: "shareTableAdd"
                // Room for its two words at the floor font on a small window.
                width: Math.max(110 * picker.wf, 80)
                height: width
                backgroundColor: "white"
                content: Component {
                    Column {
                        spacing: 4 * picker.hf
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: 0xF3CE
                            color: Theme.primary
                            font.pixelSize: 30 * picker.ff
                        }
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.max(110 * picker.wf, 80) - 8
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: I18n.tr("addParty")
                            color: Theme.primary
                            font.pixelSize: 15 * picker.ff
                        }
                    }
                }
                onPressed: picker.done("addParty")
            }
        }
    }
}
