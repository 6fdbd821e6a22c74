import QtQuick
import Kelth.Controls

// A grid of labelled buttons of which one is selected (ToggleGrid decides).
Rectangle {
    id: toggles
    property var labels: []
    property color toggleColor: Theme.primary
    property alias selectedIndex: grid.initialIndex
    property color untoggledForeground: "black"
    property alias buttonWidth: grid.buttonWidth
    property alias buttonHeight: grid.buttonHeight
    property real buttonRadius: 35
    property real buttonBorder: 3
    property alias buttonSpacing: grid.buttonSpacing
    property alias buttonsPerRow: grid.buttonsPerRow
    property real fontSize: 14
    readonly property ToggleGrid grid: ToggleGrid {
        id: grid
        count: toggles.labels.length
    }
    signal pressed(int index)

    width: grid.boxWidth
    height: grid.boxHeight
    color: "white"
    Connections { target: grid; function onPressed(index) { toggles.pressed(index) } }

    Flickable {
        anchors.fill: parent
        contentHeight: grid.contentHeight
        clip: true
        interactive: contentHeight > height
        Repeater {
            model: toggles.labels
            Rectangle {
                required property int index
                required property string modelData
                readonly property bool selected: index === grid.selectedIndex
                x: grid.cellX(index)
                y: grid.cellY(index)
                width: grid.cellWidth
                height: grid.cellHeight
                radius: toggles.buttonRadius
                border.width: toggles.buttonBorder
                border.color: toggles.toggleColor
                color: selected ? toggles.toggleColor : "white"
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: parent.modelData
                    color: parent.selected ? "white" : toggles.untoggledForeground
                    font.pixelSize: toggles.fontSize
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: Theme.primary
                    opacity: tap.pressed ? 0.2 : 0
                }
                MouseArea { id: tap; anchors.fill: parent; onClicked: grid.tap(parent.index) }
            }
        }
    }
}
