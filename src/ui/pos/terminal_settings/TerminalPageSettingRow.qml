import QtQuick
import Kelth.Controls

// One settings row: the label on the left, the control box on the right.
Item {
    id: row
    property string label
    default property alias box: boxArea.data
    readonly property real wf: DesignScale.widthFactor
    width: parent ? parent.width : 0
    height: 100 * wf

    KelthText {
        id: caption
        anchors.left: parent.left
        anchors.leftMargin: 40 * row.wf
        width: parent.width * 0.42
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: row.label
        color: "#333333"
        font.pixelSize: 28 * row.wf
    }
    Item {
        id: boxArea
        anchors.left: caption.right
        anchors.leftMargin: 20 * row.wf
        anchors.right: parent.right
        anchors.rightMargin: 40 * row.wf
        anchors.verticalCenter: parent.verticalCenter
        height: 76 * row.wf
    }
}
