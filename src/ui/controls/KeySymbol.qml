import QtQuick
import QtQuick.Shapes
import Kelth.Controls

// The symbols of the action keys, drawn as outlines: "backspace" (a key
// with a cross), "return" (a hooked arrow), "shift" (an upward arrow) and
// "space" (an open bar). `size` is the height in pixels.
Item {
    id: symbol
    property string kind: "backspace"
    property real size: 30
    property color color: "white"
    property bool filled: false
    readonly property real w: kind === "space" ? size * 1.6 : size * 1.3
    readonly property real s: size / 24
    readonly property real stroke: Math.max(1.5, 2 * s)

    implicitWidth: w
    implicitHeight: size

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: symbol.color
            strokeWidth: symbol.stroke
            fillColor: symbol.filled && symbol.kind === "backspace" ? symbol.color : "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            PathSvg {
                path: {
                    const s = symbol.s
                    switch (symbol.kind) {
                    case "backspace":
                        return `M ${9*s} ${4*s} L ${29*s} ${4*s} L ${29*s} ${20*s} L ${9*s} ${20*s} L ${2*s} ${12*s} Z`
                    case "return":
                        return `M ${26*s} ${4*s} L ${26*s} ${15*s} L ${6*s} ${15*s} M ${11*s} ${10*s} L ${6*s} ${15*s} L ${11*s} ${20*s}`
                    case "shift":
                        return `M ${15.5*s} ${2*s} L ${27*s} ${13*s} L ${21*s} ${13*s} L ${21*s} ${22*s} L ${10*s} ${22*s} L ${10*s} ${13*s} L ${4*s} ${13*s} Z`
                    case "space":
                        return `M ${4*s} ${12*s} L ${4*s} ${18*s} L ${34*s} ${18*s} L ${34*s} ${12*s}`
                    }
                    return ""
                }
            }
        }
        ShapePath {
            strokeColor: symbol.kind === "backspace" ? (symbol.filled ? "white" : symbol.color) : "transparent"
            strokeWidth: symbol.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathSvg {
                path: {
                    const s = symbol.s
                    return `M ${14*s} ${8*s} L ${22*s} ${16*s} M ${22*s} ${8*s} L ${14*s} ${16*s}`
                }
            }
        }
    }
}
