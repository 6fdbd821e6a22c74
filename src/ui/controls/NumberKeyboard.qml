import QtQuick
import Kelth.Controls

// The standard numeric keyboard: 1-9 and "00" 0 backspace, every key one
// size and colour; each press goes to keyPress (the owner edits its field).
Column {
    id: keyboard
    property real keyWidth: 75
    property real keyHeight: 75
    property real iconSize: 20
    property real fontSize: 70 * DesignScale.fontFactor
    property color textColor: "white"
    property color backgroundColor: Theme.primary
    property color borderColor: "transparent"
    property real keyPadding: 0
    signal keyPress(var numberKey)

    Repeater {
        model: KeyPads.rows(KeyPads.NumberKeyboard)
        Row {
            required property var modelData
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: parent.modelData
                Loader {
                    required property var modelData
                    readonly property var numberKey: modelData
                    sourceComponent: modelData.keyType === "string" ? digit
                                   : modelData.action === "backspace" ? backspace
                                   : modelData.action === "enter" ? enter : null
                }
            }
        }
    }
    Component {
        id: digit
        PinpadNumber {
            width: keyboard.keyWidth; height: keyboard.keyHeight
            numberKey: parent.numberKey
            fontSize: keyboard.fontSize; textColor: keyboard.textColor
            backgroundColor: keyboard.backgroundColor; borderColor: keyboard.borderColor
            padding: keyboard.keyPadding
            onKeyPressed: (k) => keyboard.keyPress(k)
        }
    }
    Component {
        id: backspace
        BackSpaceButton {
            width: keyboard.keyWidth; height: keyboard.keyHeight
            iconSize: keyboard.iconSize; iconColor: keyboard.textColor
            backgroundColor: keyboard.backgroundColor; borderColor: keyboard.borderColor
            padding: keyboard.keyPadding
            onKeyPress: (k) => keyboard.keyPress(k)
        }
    }
    Component {
        id: enter
        EnterButton {
            width: keyboard.keyWidth; height: keyboard.keyHeight
            iconSize: keyboard.iconSize; padding: keyboard.keyPadding
            onKeyPress: (k) => keyboard.keyPress(k)
        }
    }
}
