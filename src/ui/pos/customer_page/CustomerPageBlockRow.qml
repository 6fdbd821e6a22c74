import QtQuick
import Kelth.Controls

// A label and its value on one line of a form block.
Row {
    id: line
    property string label
    property string value
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    height: 56 * wf
    KelthText {
        width: line.labelWidth
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: line.label
        elide: Text.ElideRight
        font.pixelSize: 22 * line.ff
        color: "#333333"
    }
    KelthText {
        objectName: line.objectName + "_value"
        width: line.width - line.labelWidth
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: line.value
        elide: Text.ElideRight
        font.pixelSize: 22 * line.ff
        font.bold: true
        color: "#212121"
    }
}
