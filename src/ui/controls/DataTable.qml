import QtQuick
import Kelth.Controls

// A fixed header row over a scrolling list of rows. Columns share the width
// by their weights; cells take their column's alignment. The page owns the
// sort: a tap on a sortable header is only reported.
Item {
    id: table
    objectName: "DataTable"
    // [{ title: <translation key>, weight: <number>, align: "left"|"right"|"center", sortable: <bool> }]
    property var columns: []
    // [[cell text, ...], ...]
    property var rows: []
    property int sortColumn: -1
    property bool sortAscending: true
    property int selectedRow: -1
    property real rowHeight: 56
    property real headerHeight: 56
    property real fontSize: 18
    property string emptyText: ""
    property color headerColor: "#F2F2F2"
    property color lineColor: "#E0E0E0"
    readonly property alias rowCount: list.count

    signal headerTapped(int column)
    signal rowTapped(int row)

    readonly property real totalWeight: {
        let sum = 0
        for (let i = 0; i < columns.length; ++i) sum += columns[i].weight > 0 ? columns[i].weight : 1
        return sum > 0 ? sum : 1
    }
    function columnWidth(i) {
        const w = columns[i].weight > 0 ? columns[i].weight : 1
        return width * w / totalWeight
    }
    readonly property real cellPadding: 12
    function hAlign(i) {
        const a = columns[i] ? columns[i].align : "left"
        return a === "right" ? Text.AlignRight : a === "center" ? Text.AlignHCenter : Text.AlignLeft
    }

    Rectangle {
        id: header
        width: parent.width
        height: table.headerHeight
        color: table.headerColor
        Row {
            anchors.fill: parent
            Repeater {
                model: table.columns.length
                Item {
                    id: headerCell
                    objectName: "DataTableHeader_" + index
                    required property int index
                    readonly property var column: table.columns[index]
                    width: table.columnWidth(index)
                    height: parent.height
                    KelthText {
                        id: headerText
                        anchors.fill: parent
                        anchors.leftMargin: table.cellPadding
                        anchors.rightMargin: table.cellPadding + (arrow.visible ? arrow.width + 4 : 0)
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: table.hAlign(headerCell.index)
                        text: I18n.tr(headerCell.column.title)
                        font.pixelSize: table.fontSize
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                    }
                    KelthText {
                        id: arrow
                        visible: headerCell.index === table.sortColumn
                        anchors.right: parent.right
                        anchors.rightMargin: table.cellPadding
                        anchors.verticalCenter: parent.verticalCenter
                        text: table.sortAscending ? "\u25B2" : "\u25BC"
                        font.pixelSize: table.fontSize * 0.7
                        color: Theme.primary
                    }
                    TapHandler {
                        enabled: headerCell.column.sortable === true
                        onTapped: table.headerTapped(headerCell.index)
                    }
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "DataTableRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: table.rows
        delegate: Rectangle {
            id: rowItem
            objectName: "DataTableRow_" + index
            required property int index
            required property var modelData
            width: list.width
            height: table.rowHeight
            color: index === table.selectedRow ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
                                               : "white"
            Row {
                anchors.fill: parent
                Repeater {
                    model: table.columns.length
                    KelthText {
                        required property int index
                        width: table.columnWidth(index)
                        height: rowItem.height
                        leftPadding: table.cellPadding
                        rightPadding: table.cellPadding
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: table.hAlign(index)
                        text: rowItem.modelData[index] !== undefined ? String(rowItem.modelData[index]) : ""
                        font.pixelSize: table.fontSize
                        elide: Text.ElideRight
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: table.lineColor }
            TapHandler { onTapped: table.rowTapped(rowItem.index) }
        }
    }

    KelthText {
        visible: list.count === 0 && table.emptyText.length > 0
        anchors.centerIn: list
        text: table.emptyText
        font.pixelSize: table.fontSize
        color: "#777777"
    }
}
