import QtQuick
import Kelth.Controls

// A flag shown as "On" or "Off"; a tap asks for the opposite.
TerminalPageSettingRow {
    id: control
    property bool value: false
    signal toggled(bool value)

    Rectangle {
        objectName: control.objectName + "_box"
        anchors.fill: parent
        radius: 8 * control.wf
        color: control.value ? Theme.primary : "#E0E0E0"
        KelthText {
            objectName: control.objectName + "_text"
            anchors.centerIn: parent
            text: control.value ? "On" : "Off"
            color: control.value ? "white" : "#424242"
            font.pixelSize: 28 * control.wf
            font.bold: true
        }
        TapArea { onClicked: control.toggled(!control.value) }
    }
}
