import QtQuick
import Kelth.Controls
import Kelth.Pos

// Reload POS on the left; Cancel and Save on the right. The controller
// refuses a second tap while one of them runs.
Rectangle {
    id: footer
    required property TerminalPageController controller
    readonly property real wf: DesignScale.widthFactor
    height: 130 * wf
    color: "white"

    Rectangle { width: parent.width; height: 2; color: "#E0E0E0" }
    Button {
        objectName: "terminalReloadPos"
        anchors.left: parent.left
        anchors.leftMargin: 40 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        width: 300 * footer.wf
        height: 90 * footer.wf
        text: I18n.tr("reloadPOS")
        fontSize: 30 * footer.wf
        backgroundColor: "white"
        textColor: Theme.primary
        onPressed: footer.controller.reloadPos()
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 40 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 30 * footer.wf
        Button {
            objectName: "terminalCancel"
            width: 260 * footer.wf
            height: 90 * footer.wf
            text: I18n.tr("cancel")
            fontSize: 30 * footer.wf
            backgroundColor: "white"
            textColor: Theme.primary
            onPressed: footer.controller.cancel()
        }
        Button {
            objectName: "terminalSave"
            width: 260 * footer.wf
            height: 90 * footer.wf
            text: I18n.tr("save")
            fontSize: 30 * footer.wf
            onPressed: footer.controller.save()
        }
    }
}
