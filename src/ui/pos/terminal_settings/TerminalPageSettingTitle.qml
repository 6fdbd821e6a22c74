import QtQuick
import Kelth.Controls

// The head of a settings group.
Item {
    id: title
    property string text
    readonly property real wf: DesignScale.widthFactor
    width: parent ? parent.width : 0
    height: 80 * wf

    KelthText {
        anchors.left: parent.left
        anchors.leftMargin: 40 * title.wf
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * title.wf
        elide: Text.ElideRight
        text: title.text
        color: Theme.primaryDark
        font.pixelSize: 34 * title.wf
        font.bold: true
    }
}
