import QtQuick
import Kelth.Controls

// A horizontal dashed rule across the width it is given.
Item {
    id: line
    property real dashHeight: 2
    property color color: "grey"
    property real margin: 0

    implicitHeight: dashHeight + 2 * margin
    Repeater {
        model: ControlRules.dashCount(line.width)
        Rectangle {
            required property int index
            x: ControlRules.dashX(index, line.width)
            y: line.margin
            width: 10  // ControlRules::kDashLength
            height: line.dashHeight
            color: line.color
        }
    }
}
