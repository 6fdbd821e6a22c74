import QtQuick
import Kelth.Controls

// An outlined one-line text input; the caller owns the text.
Rectangle {
    id: field
    property alias text: input.text
    property real fontSize: 18
    property int inputMethodHints: Qt.ImhNone
    property bool readOnly: false
    property bool autofocus: false
    property int textAlign: TextInput.AlignLeft
    property string hintText
    property color hintColor: "#9E9E9E"
    property bool invalid: false
    property real contentPadding: 12
    signal changed(string text)

    implicitWidth: 240
    implicitHeight: input.implicitHeight + 2 * contentPadding
    radius: 4
    color: "white"
    border.width: 1
    border.color: enabled && !invalid ? Theme.primary : "black"

    TextInput {
        id: input
        objectName: "inputTextFieldInput"
        anchors.fill: parent
        anchors.margins: field.contentPadding
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: field.textAlign
        font.pixelSize: field.fontSize
        color: Theme.textSelection
        readOnly: field.readOnly
        inputMethodHints: field.inputMethodHints
        focus: field.autofocus
        clip: true
        onTextEdited: field.changed(text)
    }
    KelthText {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: field.textAlign
        visible: input.text.length === 0
        text: field.hintText
        color: field.hintColor
        font.pixelSize: field.fontSize
    }
}
