import QtQuick
import Kelth.Controls

// One tab of the summary's tab row: dark when it is the selected one; only
// the row's outer ends are rounded.
Item {
    id: button
    objectName: "summaryTab_" + value
    property string label
    property string value
    property int position: 0
    property int count: 5
    property bool selected: false
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real corner: 12 * wf
    height: 70 * wf

    Rectangle {
        anchors.fill: parent
        radius: (button.position === 0 || button.position === button.count - 1) ? button.corner : 0
        color: button.selected ? Theme.primaryDark : "white"
        border.width: 1
        border.color: Theme.primaryDark
        // Square the inner side of an outer tab.
        Rectangle {
            visible: button.position === 0 || button.position === button.count - 1
            width: button.corner
            height: parent.height
            x: button.position === 0 ? parent.width - width : 0
            color: parent.color
            border.width: 0
            Rectangle { width: parent.width; height: 1; color: Theme.primaryDark }
            Rectangle { width: parent.width; height: 1; anchors.bottom: parent.bottom; color: Theme.primaryDark }
        }
    }
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 12 * button.wf
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: button.label
        color: button.selected ? "white" : "#212121"
        font.pixelSize: 26 * button.wf
        font.bold: true
    }
    TapArea { onClicked: button.tapped() }
}
