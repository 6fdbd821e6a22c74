import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The scan input's own focus: off stage, neither painted nor reachable by
// touch, yet able to hold the keyboard focus for a scanner.
FocusScope {
    id: node
    objectName: "NoKeyboardEditableTextFocusNode"
    property alias text: input.text
    x: -10000
    y: -10000
    width: 1
    height: 1
    opacity: 0
    function takeFocus() { input.forceActiveFocus() }
    NoKeyboardEditableText {
        id: input
        objectName: "qrScanInput"
        focus: true
    }
}
