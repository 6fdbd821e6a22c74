import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A one-line text field. Its text is taken from `value` once, when the
// field is made; afterwards it is the field's own. An editable one reports
// each edit (the controller waits for the pause) and offers a clear icon
// while it holds text.
TerminalPageSettingRow {
    id: input
    property string value
    property bool readOnly: false
    property string hint
    signal edited(string text)
    signal cleared()

    Rectangle {
        anchors.fill: parent
        radius: 8 * input.wf
        color: field.activeFocus ? "white" : Theme.primaryLight
        border.width: field.activeFocus ? 2 : 0
        border.color: Theme.primary
        QQC.TextField {
            id: field
            objectName: input.objectName + "_field"
            anchors.fill: parent
            anchors.leftMargin: 12 * input.wf
            anchors.rightMargin: clear.visible ? 64 * input.wf : 12 * input.wf
            readOnly: input.readOnly
            verticalAlignment: TextInput.AlignVCenter
            placeholderText: input.hint
            font.pixelSize: 28 * input.wf
            background: null
            Component.onCompleted: text = input.value
            onTextEdited: if (!input.readOnly) input.edited(text)
        }
        KelthIcon {
            id: clear
            objectName: input.objectName + "_clear"
            visible: !input.readOnly && field.text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 18 * input.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF2BA
            font.pixelSize: 28 * input.wf
            color: "#757575"
            TapArea {
                reach: 14
                onClicked: { field.text = ""; input.cleared() }
            }
        }
    }
}
