import QtQuick
import Kelth.Controls
import Kelth.Pos

// The Device tab: the serial ports of the attached devices.
Row {
    id: tab
    objectName: "TerminalPageDeviceSetting"
    required property TerminalPageController controller
    readonly property var values: controller.values
    readonly property var dropdowns: controller.dropdowns
    readonly property string key: "pos.terminalSettingPage.deviceSetting."

    component Port: TerminalPageDropdown {
        required property string field
        objectName: "terminal_" + field
        label: I18n.tr(tab.key + field)
        readonly property var entry: tab.dropdowns[field] || ({})
        items: entry.items || []
        currentIndex: entry.index === undefined ? -1 : entry.index
        hint: entry.hint || ""
        onChosen: (index) => tab.controller.choose(field, index)
    }

    TerminalPageContentLeftPart {
        width: tab.width / 2
        height: tab.height
        Port { field: "callerId" }
        Port { field: "secondDisplay" }
        Port { field: "weightScale" }
    }
    TerminalPageContentRightPart {
        width: tab.width / 2
        height: tab.height
        Port { field: "lineDisplay" }
        Port { field: "lineDisplayCommandSet" }
        TerminalPageSwitch {
            objectName: "terminal_secondDisplaySignature"
            label: I18n.tr(tab.key + "secondDisplaySignature")
            value: tab.values.secondDisplaySignature
            onToggled: tab.controller.toggle("secondDisplaySignature")
        }
    }
}
