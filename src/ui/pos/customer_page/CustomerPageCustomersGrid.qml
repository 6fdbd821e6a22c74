import QtQuick
import Kelth.Controls
import Kelth.Pos

// The customers as tiles, two to a row, each twice as wide as high: name,
// phone and address, each led by its icon.
GridView {
    id: grid
    objectName: "CustomerPageCustomersGrid"
    property CustomerPageController page
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    clip: true
    cellWidth: width / 2
    cellHeight: cellWidth / 2
    boundsBehavior: Flickable.StopAtBounds
    model: grid.page ? grid.page.customers : []
    delegate: Item {
        id: cell
        required property int index
        required property var modelData
        width: grid.cellWidth
        height: grid.cellHeight
        Rectangle {
            objectName: "customerPageTile_" + cell.index
            anchors.fill: parent
            anchors.margins: 8 * grid.wf
            radius: 8 * grid.wf
            color: "white"
            border.color: Theme.primary
            border.width: grid.page && grid.page.selectedIndex === cell.index ? 3 : 1
            Column {
                anchors.fill: parent
                anchors.margins: 16 * grid.wf
                spacing: 10 * grid.wf
                Repeater {
                    model: [[0xF323, cell.modelData.name], [0xF326, cell.modelData.phone], [0xF327, cell.modelData.address]]
                    delegate: Row {
                        id: line
                        required property var modelData
                        spacing: 10 * grid.wf
                        width: parent.width
                        KelthIcon {
                            width: 30 * grid.wf
                            codePoint: line.modelData[0]
                            color: Theme.primary
                            font.pixelSize: 22 * grid.ff
                        }
                        KelthText {
                            width: line.width - 40 * grid.wf
                            text: line.modelData[1]
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 22 * grid.ff
                            color: "#333333"
                        }
                    }
                }
            }
            MouseArea { anchors.fill: parent; onClicked: grid.page.selectCustomer(cell.index) }
        }
    }
}
