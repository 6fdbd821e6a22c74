import QtQuick
import Kelth.Controls
import Kelth.Pos

// The Payment tab: the card terminal's type and, under it, the section of
// that type (its controls come from the controller).
Row {
    id: tab
    objectName: "TerminalPagePaymentSetting"
    required property TerminalPageController controller
    readonly property var values: controller.values

    TerminalPageContentLeftPart {
        width: tab.width / 2
        height: tab.height
        TerminalPageDropdown {
            objectName: "terminal_terminalType"
            label: I18n.tr("pos.terminalSettingPage.paymentSetting.terminalType")
            items: tab.controller.dropdowns.terminalType.items
            currentIndex: tab.controller.dropdowns.terminalType.index
            onChosen: (index) => tab.controller.choose("terminalType", index)
        }
        Repeater {
            model: tab.controller.paymentControls
            delegate: Loader {
                id: slot
                required property var modelData
                width: parent ? parent.width : 0
                sourceComponent: slot.modelData.kind === "input" ? inputRow : switchRow
                Component {
                    id: inputRow
                    TerminalPageTextInput {
                        objectName: "terminal_" + slot.modelData.field
                        label: I18n.tr(slot.modelData.label)
                        hint: slot.modelData.hint
                        value: tab.values[slot.modelData.field]
                        onEdited: (text) => tab.controller.textEdited(slot.modelData.field, slot.modelData.label, text)
                        onCleared: tab.controller.textCleared(slot.modelData.field, slot.modelData.label)
                    }
                }
                Component {
                    id: switchRow
                    TerminalPageSwitch {
                        objectName: "terminal_" + slot.modelData.field
                        label: I18n.tr(slot.modelData.label)
                        value: tab.values[slot.modelData.field]
                        onToggled: tab.controller.toggle(slot.modelData.field)
                    }
                }
            }
        }
    }
    TerminalPageContentRightPart {
        width: tab.width / 2
        height: tab.height
    }
}
