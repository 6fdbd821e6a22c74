import QtQuick
import Kelth.Controls
import Kelth.Display

// The number pad's four rows of three keys: 1-9, "00" 0 backspace.
Column {
    id: keyboard
    objectName: "numberInputPopupKeyboard"
    required property SecondaryScreenNumberInputPopup controller
    property real keyWidth: 120
    Repeater {
        model: keyboard.controller.keyRows()
        Row {
            required property var modelData
            Repeater {
                model: parent.modelData
                NumberInputButton {
                    required property var modelData
                    width: keyboard.keyWidth
                    height: keyboard.keyWidth * 0.6
                    keyText: modelData.text
                    primary: keyboard.controller.primary
                    primaryLight: keyboard.controller.primaryLight
                    onPressed: keyboard.controller.onPress(keyText)
                }
            }
        }
    }
}
