import QtQuick
import Kelth.Controls
import Kelth.Pos

// One line of text on the customer form. Its text follows the value given
// whenever that changes (or `resetKey` does: another customer), and each
// edit is reported with the input's debounce key; the form waits for quiet.
// While it has the focus and holds text, a cross empties it.
Rectangle {
    id: box
    property string key
    property string value
    property int resetKey
    property string hint
    property real fontSize: 22 * DesignScale.fontFactor
    readonly property alias text: input.text
    readonly property bool focused: input.activeFocus
    signal edited(string key, string text)
    readonly property real wf: DesignScale.widthFactor

    implicitHeight: 64 * wf
    radius: 4 * wf
    color: "white"
    border.width: 1
    border.color: Theme.primary

    TextInput {
        id: input
        objectName: "formTextInput"
        anchors.fill: parent
        anchors.leftMargin: 12 * box.wf
        anchors.rightMargin: (clear.visible ? clear.width : 0) + 8 * box.wf
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: box.fontSize
        color: Theme.textSelection
        clip: true
        Component.onCompleted: text = box.value
        onTextEdited: box.edited(box.key, text)
    }
    KelthText {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0
        text: box.hint
        color: "#9E9E9E"
        elide: Text.ElideRight
        font.pixelSize: box.fontSize
    }
    Item {
        id: clear
        objectName: "formTextInputClear"
        visible: input.activeFocus && input.text !== ""
        anchors.right: parent.right
        width: 48 * box.wf
        height: parent.height
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 0xF2BA
            color: "#666666"
            font.pixelSize: 24 * DesignScale.fontFactor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                input.text = ""
                box.edited(box.key, "")
            }
        }
    }
    onValueChanged: if (input.text !== value) input.text = value
    onResetKeyChanged: input.text = value
}
