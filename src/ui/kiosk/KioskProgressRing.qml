import QtQuick
import QtQuick.Shapes
import Kelth.Controls

// The card pages' progress ring: its fill runs 0 to 1 in two seconds and
// back, without end, while it is shown.
Item {
    id: ring
    objectName: "KioskProgressRing"
    property real value: 0
    property color color: Theme.primary
    implicitWidth: 100
    implicitHeight: 100

    SequentialAnimation on value {
        objectName: "progressAnimation"
        running: ring.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 2000 }
        NumberAnimation { from: 1; to: 0; duration: 2000 }
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: "#E0E0E0"
            strokeWidth: Math.max(3, ring.width / 12)
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - ring.width / 24
                radiusY: ring.height / 2 - ring.width / 24
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.color
            strokeWidth: Math.max(3, ring.width / 12)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - ring.width / 24
                radiusY: ring.height / 2 - ring.width / 24
                startAngle: -90
                sweepAngle: 360 * ring.value
            }
        }
    }
}
