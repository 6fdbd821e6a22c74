import QtQuick
import Kelth.Controls

// One order row (or a sub-order row under an expanded split order): the
// chevron of a split order, then thirteen cells.
Rectangle {
    id: row
    objectName: "summaryOrderRow_" + index
    required property int index
    required property var cells
    required property bool split
    required property bool expanded
    required property bool sub
    property real markWidth: 30
    property real cellWidth: 100
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    // Rows sit edge to edge: each is a finger's height itself.
    height: Math.max(56 * wf, DesignScale.minTapTarget)
    color: tap.pressed ? "#F0F0F0" : (row.sub ? "#FAFAFA" : "white")

    Row {
        x: row.sub ? row.markWidth : 0
        height: parent.height
        Item {
            width: row.sub ? 0 : row.markWidth
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                visible: row.split
                codePoint: 62269
                rotation: row.expanded ? 180 : 0
                font.pixelSize: 20 * row.wf
                color: "#424242"
            }
        }
        Repeater {
            model: row.cells
            KelthText {
                required property string modelData
                required property int index
                width: row.sub && index === 12 ? row.cellWidth - row.markWidth : row.cellWidth
                height: row.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: modelData
                color: row.expanded ? "#9E9E9E" : "#212121"
                font.pixelSize: 20 * row.wf
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
    TapArea { id: tap; onClicked: row.tapped() }
}
