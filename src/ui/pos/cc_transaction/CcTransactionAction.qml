import QtQuick
import Kelth.Controls
import Kelth.Pos

// The six action buttons and, for a role with the tip-adjust flag, the tip
// keypad under them.
Rectangle {
    id: panel
    objectName: "CcTransactionAction"
    property CcTransactionPageController controller
    readonly property real hf: DesignScale.heightFactor
    color: "#F5F5F5"
    border.width: 1
    border.color: "#DEDEDE"

    Column {
        id: buttons
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 24
        spacing: 10
        Repeater {
            model: panel.controller ? panel.controller.actions : []
            Button {
                required property var modelData
                objectName: "ccTransactionAction_" + modelData.name
                width: buttons.width
                height: Math.max(76 * panel.hf, 56)
                text: I18n.tr(modelData.label)
                fontSize: DesignScale.readable(20)
                backgroundColor: modelData.dark ? Theme.primaryDark : Theme.primary
                borderColor: modelData.dark ? Theme.primaryDark : Theme.primary
                onPressed: panel.controller.tapAction(modelData.name)
            }
        }
    }
    Keypad {
        objectName: "ccTransactionKeypad"
        visible: panel.controller ? panel.controller.showKeypad : false
        anchors.top: buttons.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        // Square keys as large as the space under the buttons allows.
        cellHeight: Math.max(Math.min((panel.width - 32) / 3, (panel.height - buttons.height - 52) / 4), 36)
        fontSize: cellHeight * 0.4
        onKey: (text) => panel.controller.tapKey(text)
        onBackspace: panel.controller.tapBackspace()
    }
}
