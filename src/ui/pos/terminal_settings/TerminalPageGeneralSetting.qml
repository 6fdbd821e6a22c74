import QtQuick
import Kelth.Controls
import Kelth.Pos

// The General tab: General, Menu and Order on the left; Notification, Other
// and Home on the right.
Row {
    id: tab
    objectName: "TerminalPageGeneralSetting"
    required property TerminalPageController controller
    readonly property var values: controller.values
    readonly property var dropdowns: controller.dropdowns
    readonly property string key: "pos.terminalSettingPage.generalSetting."

    TerminalPageContentLeftPart {
        width: tab.width / 2
        height: tab.height
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "general.title") }
        TerminalPageTextInput {
            objectName: "terminalBranchName"
            label: I18n.tr(tab.key + "general.branchName")
            value: tab.values.branchName
            readOnly: true
        }
        TerminalPageTextInput {
            objectName: "terminalTerminalName"
            label: I18n.tr(tab.key + "general.terminalName")
            value: tab.values.terminalName
            onEdited: (text) => tab.controller.textEdited("terminalName", tab.key + "general.terminalName", text)
            onCleared: tab.controller.textCleared("terminalName", tab.key + "general.terminalName")
        }
        TerminalPageGeneralSettingGoogleAPIKey {
            objectName: "terminalGoogleAPIKey"
            label: I18n.tr(tab.key + "general.googleAPIKey")
            value: tab.values.googleAPIKey
            onEdited: (text) => tab.controller.textEdited("googleAPIKey", tab.key + "general.googleAPIKey", text)
        }
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "menu.title") }
        TerminalPageSwitch {
            objectName: "terminal_showCategoryIcons"
            label: I18n.tr(tab.key + "menu.showCategoryIcons")
            value: tab.values.showCategoryIcons
            onToggled: tab.controller.toggle("showCategoryIcons")
        }
        TerminalPageSwitch {
            objectName: "terminal_showItemImages"
            label: I18n.tr(tab.key + "menu.showItemImages")
            value: tab.values.showItemImages
            onToggled: tab.controller.toggle("showItemImages")
        }
        TerminalPageSwitch {
            objectName: "terminal_showItemPrices"
            label: I18n.tr(tab.key + "menu.showItemPrices")
            value: tab.values.showItemPrices
            onToggled: tab.controller.toggle("showItemPrices")
        }
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "order.title") }
        TerminalPageSwitch {
            objectName: "terminal_showSendTime"
            label: I18n.tr(tab.key + "order.showSendTime")
            value: tab.values.showSendTime
            onToggled: tab.controller.toggle("showSendTime")
        }
        TerminalPageSwitch {
            objectName: "terminal_showCombinedSplits"
            label: I18n.tr(tab.key + "order.showCombinedSplits")
            value: tab.values.showCombinedSplits
            onToggled: tab.controller.toggle("showCombinedSplits")
        }
    }
    TerminalPageContentRightPart {
        width: tab.width / 2
        height: tab.height
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "notification.title") }
        TerminalPageSwitch {
            objectName: "terminal_notificationSound"
            label: I18n.tr(tab.key + "notification.notificationSound")
            value: tab.values.notificationSound
            onToggled: tab.controller.toggle("notificationSound")
        }
        TerminalPageDropdown {
            objectName: "terminal_notificationPlayCount"
            label: I18n.tr(tab.key + "notification.notificationPlayCount")
            items: tab.dropdowns.notificationPlayCount.items
            currentIndex: tab.dropdowns.notificationPlayCount.index
            onChosen: (index) => tab.controller.choose("notificationPlayCount", index)
        }
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "other.title") }
        TerminalPageDropdown {
            objectName: "terminal_destinationAfterOrder"
            label: I18n.tr(tab.key + "other.destinationAfterOrder")
            items: tab.dropdowns.destinationAfterOrder.items
            currentIndex: tab.dropdowns.destinationAfterOrder.index
            onChosen: (index) => tab.controller.choose("destinationAfterOrder", index)
        }
        TerminalPageSettingTitle { text: I18n.tr(tab.key + "home.title") }
        TerminalPageSwitch {
            objectName: "terminal_autoLogout"
            label: I18n.tr(tab.key + "home.autoLogout")
            value: tab.values.autoLogout
            onToggled: tab.controller.toggle("autoLogout")
        }
    }
}
