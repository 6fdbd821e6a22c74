import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// The map key: masked ("•") whenever the field is made, the eye shows or
// hides it; no clear icon. Edits are reported as the text input's are.
TerminalPageSettingRow {
    id: input
    property string value
    property bool masked: true
    signal edited(string text)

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
            anchors.rightMargin: 70 * input.wf
            verticalAlignment: TextInput.AlignVCenter
            echoMode: input.masked ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            font.pixelSize: 28 * input.wf
            background: null
            Component.onCompleted: text = input.value
            onTextEdited: input.edited(text)
        }
        KelthIcon {
            objectName: input.objectName + "_eye"
            anchors.right: parent.right
            anchors.rightMargin: 18 * input.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: input.masked ? 0xF3FA : 0xF3FB
            font.pixelSize: 30 * input.wf
            color: "#616161"
            MouseArea {
                anchors.fill: parent
                anchors.margins: -14
                onClicked: input.masked = !input.masked
            }
        }
    }
}
