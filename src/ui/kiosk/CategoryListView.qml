import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The categories of the kiosk menu, the selected one in the dark colour.
Rectangle {
    id: list
    objectName: "CategoryListView"
    property MenuPageState controller
    property real u: DesignScale.widthFactor
    color: "white"

    ListView {
        id: view
        anchors.fill: parent
        anchors.topMargin: 10 * list.u
        spacing: 10 * list.u
        clip: true
        model: list.controller ? list.controller.categories : null
        delegate: Rectangle {
            id: tile
            required property int index
            required property string name
            required property int glyph
            readonly property bool selected: list.controller ? list.controller.selectedCategory === index : false
            readonly property color ink: selected ? "white" : Theme.primaryDark
            objectName: "kioskCategory_" + index
            width: view.width
            height: 150 * list.u
            color: selected ? Theme.primaryDark : Theme.primaryLight
            Column {
                anchors.centerIn: parent
                width: parent.width - 16 * list.u
                spacing: 6 * list.u
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: tile.glyph > 0
                    codePoint: tile.glyph
                    color: tile.ink
                    font.pixelSize: 50 * list.u
                }
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: tile.name
                    color: tile.ink
                    font.pixelSize: 28 * list.u
                    font.weight: Font.Bold
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (list.controller) list.controller.categoryOnChanged(tile.index)
            }
        }
    }
}
