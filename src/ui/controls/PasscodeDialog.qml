import QtQuick
import Kelth.Controls

// The passcode entry as a dialog: dots for the digits typed (kept by
// DialogService), a keypad and Enter. The form decides the frame.
Rectangle {
    id: dialog
    property string form: "framed"
    readonly property real u: DesignScale.fontFactor
    signal dismissed()

    objectName: "passcodeDialog"
    width: 800 * u
    height: column.implicitHeight + 60 * u
    radius: form === "entryOnly" ? 0 : 8 * u
    color: "white"

    Component { id: backspaceSymbol; KeySymbol { kind: "backspace"; size: 36 * dialog.u; color: Theme.primaryDark } }

    KelthIcon {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20 * dialog.u
        codePoint: 0xF2BA  // close
        color: "#666666"
        font.pixelSize: 40 * dialog.u
        TapArea { reach: 20 * dialog.u; onClicked: dialog.dismissed() }
    }
    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: 30 * dialog.u
        spacing: 24 * dialog.u
        Row {
            objectName: "passcodeDots"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16 * dialog.u
            height: 24 * dialog.u
            Repeater {
                model: DialogService.passcodeLength
                Rectangle { width: 24 * dialog.u; height: width; radius: width / 2; color: Theme.primaryDark }
            }
        }
        Grid {
            columns: 3
            spacing: 16 * dialog.u
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "clear", "0", "back"]
                Button {
                    required property string modelData
                    width: 160 * dialog.u
                    height: 100 * dialog.u
                    text: modelData === "clear" ? "C" : modelData
                    content: modelData === "back" ? backspaceSymbol : null
                    fontSize: 40 * dialog.u
                    textColor: Theme.primaryDark
                    backgroundColor: Theme.primaryLight
                    borderColor: Theme.primaryLight
                    elevation: 0
                    onPressed: DialogService.passcodeKey(modelData)
                }
            }
        }
        Button {
            objectName: "passcodeEnter"
            width: 512 * dialog.u
            height: 100 * dialog.u
            text: I18n.tr("enter")
            fontSize: 36 * dialog.u
            elevation: 0
            onPressed: DialogService.passcodeEnter()
        }
    }
}
