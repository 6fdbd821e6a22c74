import QtQuick
import Kelth.Controls
import Kelth.Pos

// The Server tab: the local server's address, and a note beside it.
Row {
    id: tab
    objectName: "TerminalPageServerSetting"
    required property TerminalPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property string key: "pos.terminalSettingPage.serverSetting.localServer"

    TerminalPageContentLeftPart {
        width: tab.width / 2
        height: tab.height
        TerminalPageTextInput {
            objectName: "terminal_localServer"
            label: I18n.tr(tab.key)
            value: tab.controller.values.localServer
            onEdited: (text) => tab.controller.textEdited("localServer", tab.key, text)
            onCleared: tab.controller.textCleared("localServer", tab.key)
        }
    }
    TerminalPageContentRightPart {
        width: tab.width / 2
        height: tab.height
        Item {
            width: parent.width
            height: note.height + 60 * tab.wf
            KelthText {
                id: note
                objectName: "terminalServerNote"
                x: 40 * tab.wf
                y: 30 * tab.wf
                width: parent.width - 80 * tab.wf
                wrapMode: Text.Wrap
                text: I18n.tr("pos.terminalSettingPage.serverSetting.alertNote")
                color: "#616161"
                font.pixelSize: 28 * tab.wf
            }
        }
    }
}
