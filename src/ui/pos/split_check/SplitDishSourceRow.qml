import QtQuick
import Kelth.Controls

// One line of the source order: its placements, name block and amount,
// highlighted while selected; a break line is a thick divider that takes no
// tap.
Rectangle {
    id: lineRow
    required property var row
    signal tapped(string id)
    readonly property real ff: DesignScale.fontFactor
    objectName: lineRow.row.breakLine ? "splitDishBreak" : "splitDishRow_" + lineRow.row.id
    implicitHeight: lineRow.row.breakLine ? 12 * ff
                                       : Math.max(split.implicitHeight, names.implicitHeight, amount.implicitHeight, 24) + 20 * ff
    height: implicitHeight
    color: !lineRow.row.breakLine && lineRow.row.selected ? Theme.primaryLight : "transparent"

    Rectangle {
        visible: lineRow.row.breakLine
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 5 * lineRow.ff
        color: "black"
    }
    KelthText {
        id: split
        objectName: "splitDishCount"
        visible: !lineRow.row.breakLine
        x: 6 * lineRow.ff
        y: 10 * lineRow.ff
        width: parent.width * 0.18 - 6 * lineRow.ff
        wrapMode: Text.Wrap
        text: lineRow.row.split || ""
        color: Theme.primary
        font.pixelSize: DesignScale.readable(20)
    }
    SplitDishNames {
        id: names
        visible: !lineRow.row.breakLine
        x: parent.width * 0.18
        y: 10 * lineRow.ff
        width: parent.width - x - amount.width - 6 * lineRow.ff
        name: lineRow.row.name || ""
        options: lineRow.row.options || []
    }
    KelthText {
        id: amount
        visible: !lineRow.row.breakLine
        anchors.right: parent.right
        anchors.rightMargin: 6 * lineRow.ff
        y: 10 * lineRow.ff
        width: Math.max(parent.width * 0.25, implicitWidth)
        horizontalAlignment: Text.AlignRight
        text: lineRow.row.amount || ""
        font.pixelSize: DesignScale.readable(24)
    }
    MouseArea {
        enabled: !lineRow.row.breakLine
        anchors.fill: parent
        onClicked: lineRow.tapped(lineRow.row.id)
    }
}
