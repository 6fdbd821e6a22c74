import QtQuick
import Kelth.Controls

// A plain editable text that calls up no on-screen keyboard.
TextInput {
    objectName: "NoKeyboardEditableText"
    width: 1
    height: 1
    color: "black"
    cursorDelegate: Rectangle { width: 1; color: "black" }
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
}
