import QtQuick
import Kelth.Controls

// The raised backspace key; every press reports a new backspace key.
Item {
    id: key
    property real iconSize: 30
    property color backgroundColor: Theme.primary
    property color borderColor: "transparent"
    property color iconColor: "white"
    property real radius: 8
    property real padding: 0
    signal keyPress(var numberKey)

    Button {
        objectName: "backSpaceButton"
        anchors.fill: parent
        anchors.margins: key.padding
        backgroundColor: key.backgroundColor
        borderColor: key.borderColor
        noBorder: key.borderColor.a === 0
        borderRadius: key.radius
        padding: 0
        content: Component { KeySymbol { kind: "backspace"; size: key.iconSize; color: key.iconColor } }
        onPressed: key.keyPress(KeyPads.backspaceKey())
    }
}
