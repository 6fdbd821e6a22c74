import QtQuick
import Kelth.Controls
import Kelth.Pos

// The keyword field over the result tiles (two to a row).
Item {
    id: view
    objectName: "CustomerSearchView"
    property CustomerInfoController controller
    signal tileTapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    CustomerSearchInput {
        id: input
        width: parent.width
        controller: view.controller
    }
    GridView {
        id: grid
        objectName: "customerResults"
        anchors.top: input.bottom
        anchors.topMargin: 16 * view.wf
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        cellWidth: width / 2
        cellHeight: cellWidth / 2
        model: view.controller ? view.controller.results : []
        delegate: Item {
            id: cell
            required property int index
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            Rectangle {
                objectName: "customerTile_" + cell.index
                anchors.fill: parent
                anchors.margins: 8 * view.wf
                radius: 8 * view.wf
                color: "white"
                border.color: Theme.primary
                Column {
                    anchors.fill: parent
                    anchors.margins: 16 * view.wf
                    spacing: 10 * view.wf
                    Repeater {
                        model: [[0xF323, cell.modelData.name], [0xF326, cell.modelData.phone], [0xF327, cell.modelData.address]]
                        delegate: Row {
                            id: line
                            required property var modelData
                            spacing: 10 * view.wf
                            width: parent.width
                            KelthIcon {
                                codePoint: line.modelData[0]
                                color: Theme.primary
                                font.pixelSize: 22 * view.ff
                            }
                            KelthText {
                                width: line.width - 40 * view.wf
                                text: line.modelData[1]
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 22 * view.ff
                                color: "#333333"
                            }
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { view.tileTapped(); view.controller.selectResult(cell.index) }
                }
            }
        }
    }
}
