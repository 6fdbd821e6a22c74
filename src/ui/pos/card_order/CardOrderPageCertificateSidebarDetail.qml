import QtQuick
import Kelth.Controls

// One line of the card order: its quantity on a small white button, the
// number and the amount; drawn on the primary colour when selected.
Rectangle {
    id: detail
    property var line: ({})
    property bool selected: false
    readonly property real hf: DesignScale.heightFactor
    signal select(string lineId)
    signal quantity(string lineId)
    objectName: "certificateLine_" + line.id
    height: Math.max(64 * hf, 56)
    color: selected ? Theme.primary : "white"

    MouseArea {
        anchors.fill: parent
        onClicked: detail.select(detail.line.id)
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 12
        spacing: 8
        Item {
            width: parent.width * 0.22
            height: parent.height
            Rectangle {
                objectName: "certificateQuantity_" + detail.line.id
                anchors.centerIn: parent
                width: Math.min(parent.width, 64)
                height: parent.height - 16
                radius: 6
                color: "white"
                border.width: 1
                border.color: "#BDBDBD"
                KelthText {
                    anchors.centerIn: parent
                    text: detail.line.quantity !== undefined ? String(detail.line.quantity) : ""
                    color: "black"
                    font.pixelSize: DesignScale.readable(18)
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: detail.quantity(detail.line.id)
                }
            }
        }
        KelthText {
            width: parent.width * 0.46
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: detail.line.number || ""
            color: detail.selected ? "white" : "black"
            font.pixelSize: DesignScale.readable(18)
        }
        KelthText {
            width: parent.width * 0.32 - 16
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            text: detail.line.amount || ""
            color: detail.selected ? "white" : "black"
            font.pixelSize: DesignScale.readable(18)
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
}
