import QtQuick
import Kelth.Controls

// The left column of a tab: a scrolling list with a line on its right. It
// first takes the keyboard focus, so no field raises the touch keyboard
// when the tab opens.
Item {
    id: part
    default property alias content: column.data
    readonly property real wf: DesignScale.widthFactor

    Flickable {
        anchors.fill: parent
        anchors.rightMargin: 2
        contentHeight: column.height + 40 * part.wf
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
            Item {
                id: focusButton
                width: 0
                height: 0
                focus: true
                Component.onCompleted: forceActiveFocus()
            }
        }
    }
    Rectangle {
        anchors.right: parent.right
        width: 2
        height: parent.height
        color: "#E0E0E0"
    }
}
