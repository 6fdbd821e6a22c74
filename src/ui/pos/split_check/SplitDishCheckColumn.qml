import QtQuick
import Kelth.Controls

// One check of the split by item: "orderNum: n" with its delete, then its
// lines (a tap takes one out); a tap anywhere else places the selection.
Rectangle {
    id: column
    required property var check
    property int position: 0
    signal place(string number)
    signal remove(string number, string id)
    signal deleted(int position)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    border.color: "#DDDDDD"
    radius: 6

    MouseArea {
        objectName: "splitDishPlace"
        anchors.fill: parent
        onClicked: column.place(column.check.number)
    }
    KelthText {
        id: heading
        objectName: "splitDishCheckTitle"
        x: 10 * column.wf
        width: parent.width - x - remove.width - 10 * column.wf
        height: remove.height
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: column.check.title
        font.bold: true
        font.pixelSize: DesignScale.readable(28)
    }
    Item {
        id: remove
        objectName: "splitDishDelete_" + column.position
        anchors.right: parent.right
        width: Math.max(deleteText.implicitWidth + 30 * column.wf, 48)
        height: Math.max(70 * column.hf, 48)
        KelthText {
            id: deleteText
            anchors.centerIn: parent
            text: I18n.tr("delete")
            color: "#D32F2F"
            font.pixelSize: DesignScale.readable(24)
        }
        MouseArea { anchors.fill: parent; onClicked: column.deleted(column.position) }
    }
    Flickable {
        id: body
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * column.hf
        x: 10 * column.wf
        width: parent.width - 20 * column.wf
        // Short lists leave the rest of the column to the placing tap.
        height: Math.min(lines.implicitHeight, parent.height - heading.height)
        contentHeight: lines.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true
        Column {
            id: lines
            width: body.width
            Repeater {
                model: column.check.lines
                Item {
                    id: line
                    required property var modelData
                    objectName: "splitDishCheckLine_" + column.check.number + "_" + modelData.id
                    width: lines.width
                    height: Math.max(names.implicitHeight, quantity.implicitHeight, 24) + 20 * column.ff
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "#EEEEEE"
                    }
                    KelthText {
                        id: quantity
                        objectName: "splitDishQuantity"
                        y: 10 * column.ff
                        width: parent.width * 0.15
                        text: line.modelData.quantity
                        font.pixelSize: DesignScale.readable(24)
                    }
                    SplitDishNames {
                        id: names
                        x: quantity.width
                        y: 10 * column.ff
                        width: parent.width - x
                        name: line.modelData.name
                        options: line.modelData.options
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: column.remove(column.check.number, line.modelData.id)
                    }
                }
            }
        }
    }
}
