import QtQuick
import Kelth.Controls
import Kelth.Pos

// Which order of a party, in a grid of four columns, or an action on the
// whole party from the row below. Closes with the card's index, the action's
// "ActionButton.<name>", or nothing from the close button.
Rectangle {
    id: picker
    objectName: "ShowShareOrder"
    required property ShareOrderController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 500 * wf
    implicitHeight: bar.height + area.height + actions.height
    radius: 4 * wf
    clip: true
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 60 * picker.hf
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
            objectName: "shareOrderClose"
            anchors.right: parent.right
            anchors.rightMargin: 10 * picker.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62138
            color: "white"
            font.pixelSize: 30 * picker.ff
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10 * picker.wf
                onClicked: picker.done(undefined)
            }
        }
    }
    Flickable {
        id: area
        y: bar.height
        width: parent.width
        height: Math.min(400 * picker.hf, grid.implicitHeight + 20 * picker.hf)
        contentHeight: grid.implicitHeight + 20 * picker.hf
        clip: true
        Grid {
            id: grid
            x: 10 * picker.wf
            y: 10 * picker.hf
            columns: 4
            rowSpacing: 25 * picker.hf
            columnSpacing: 20 * picker.wf
            readonly property real cell: (area.width - 20 * picker.wf - 3 * columnSpacing) / 4
            Repeater {
                model: picker.controller.cards
                Button {
                    id: card
                    required property var modelData
                    required property int index
                    objectName: "shareOrderCard_" + index
                    width: grid.cell
                    height: grid.cell
                    backgroundColor: modelData.color ? modelData.color : Theme.primary
                    borderColor: backgroundColor
                    readonly property color cardColor: modelData.selectedText ? Theme.textSelection : "white"
                    content: Component {
                        Column {
                            Repeater {
                                model: card.modelData.lines
                                KelthText {
                                    required property var modelData
                                    required property int index
                                    width: grid.cell - 8 * picker.wf
                                    horizontalAlignment: Text.AlignHCenter
                                    elide: Text.ElideRight
                                    text: modelData
                                    font.bold: index < 2
                                    font.pixelSize: DesignScale.readable(12)
                                    color: card.cardColor
                                }
                            }
                        }
                    }
                    onPressed: picker.done(index)
                }
            }
        }
    }
    Row {
        id: actions
        y: bar.height + area.height
        width: parent.width
        // The icon over a caption of up to two lines: a long one wraps
        // between words and the bar grows, never cut nor shrunk.
        readonly property real captionPx: DesignScale.readable(14)
        height: Math.max(50 * picker.hf, captionPx * 3.6 + 12)
        Rectangle { width: parent.width; height: 1; color: Theme.primary; parent: actions.parent; y: actions.y }
        Repeater {
            model: picker.controller.actions
            Item {
                required property var modelData
                required property int index
                objectName: "shareOrderAction_" + modelData.label
                width: actions.width / 5
                height: actions.height
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2
                    KelthIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: modelData.glyph
                        color: Theme.primary
                        font.pixelSize: actions.captionPx
                    }
                    KelthText {
                        objectName: "shareOrderActionCaption"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: I18n.tr(modelData.label)
                        color: Theme.primary
                        font.bold: true
                        font.pixelSize: actions.captionPx
                    }
                }
                Rectangle {
                    visible: index < 4
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Theme.primary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: picker.done(modelData.value)
                }
            }
        }
    }
}
