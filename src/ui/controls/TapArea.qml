import QtQuick
import Kelth.Controls

// A tap area over its parent that reaches `reach` past its edges, and past a
// small parent's edges to a finger's size (DesignScale.minTapTarget), centred
// on it: a small glyph or button keeps its drawn size and still takes a
// finger's tap. Between keys set side by side, grow the keys instead: the
// reach would take the neighbour's edge.
MouseArea {
    property real reach: 0
    readonly property real reachX: parent ? Math.max(reach, (DesignScale.minTapTarget - parent.width) / 2) : reach
    readonly property real reachY: parent ? Math.max(reach, (DesignScale.minTapTarget - parent.height) / 2) : reach
    anchors.fill: parent
    anchors.leftMargin: -reachX
    anchors.rightMargin: -reachX
    anchors.topMargin: -reachY
    anchors.bottomMargin: -reachY
}
