import QtQuick
import Kelth.Controls

// The right column of a tab: a scrolling list.
Item {
    id: part
    default property alias content: column.data
    readonly property real wf: DesignScale.widthFactor

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 40 * part.wf
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: parent.width
        }
    }
}
