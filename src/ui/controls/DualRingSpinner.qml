import QtQuick
import Kelth.Controls
import QtQuick.Shapes

// Two concentric arcs turning in opposite directions.
Item {
    id: spinner
    property color color: "#056584"
    property bool running: true
    implicitWidth: 50
    implicitHeight: 50

    component Arc: Shape {
        id: arc
        property real inset: 0
        property int turn: 1
        anchors.fill: parent
        anchors.margins: inset
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: Math.max(2, spinner.width / 12)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: arc.width / 2
                centerY: arc.height / 2
                radiusX: arc.width / 2 - spinner.width / 24
                radiusY: arc.height / 2 - spinner.width / 24
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360 * arc.turn
            duration: 1200
            loops: Animation.Infinite
            running: spinner.running && spinner.visible
        }
    }

    Arc {}
    Arc { inset: spinner.width / 4; turn: -1 }
}
