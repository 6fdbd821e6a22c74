import QtQuick
import Kelth.Controls
import Kelth.Pos

// The Printer tab: the store printer of each print role.
Row {
    id: tab
    objectName: "TerminalPagePrinterSetting"
    required property TerminalPageController controller
    readonly property var dropdowns: controller.dropdowns

    component Role: TerminalPageDropdown {
        required property string field
        objectName: "terminal_" + field
        label: I18n.tr("pos.terminalSettingPage.printerSetting." + field)
        readonly property var entry: tab.dropdowns[field] || ({})
        items: entry.items || []
        currentIndex: entry.index === undefined ? -1 : entry.index
        onChosen: (index) => tab.controller.choose(field, index)
    }

    TerminalPageContentLeftPart {
        width: tab.width / 2
        height: tab.height
        Role { field: "salesPrinter" }
        Role { field: "runnerPrinter" }
        Role { field: "packerPrinter" }
        Role { field: "reportPrinter" }
    }
    TerminalPageContentRightPart {
        width: tab.width / 2
        height: tab.height
    }
}
