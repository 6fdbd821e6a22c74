import QtQuick
import Kelth.Controls
import Kelth.Pos

// The bottom bar of the floor plan: while editing, cancel and save; else the
// edit button (with the branch's leave), the display settings, the bar
// buttons on the bar area and the status legend.
Rectangle {
    id: footer
    objectName: "DineInPageFooter"
    required property FloorPlanController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    height: 70 * hf
    color: Theme.primaryLight

    Row {
        visible: footer.controller.footerEditing
        anchors.centerIn: parent
        spacing: 10 * footer.wf
        Button {
            objectName: "footerCancel"
            width: 250 * footer.wf
            height: 50 * footer.hf
            text: I18n.tr("cancel")
            fontSize: 20 * footer.ff
            backgroundColor: "white"
            textColor: Theme.primary
            borderColor: Theme.primary
            onPressed: footer.controller.cancel()
        }
        Button {
            objectName: "footerSave"
            width: 250 * footer.wf
            height: 50 * footer.hf
            text: I18n.tr("save")
            fontSize: 20 * footer.ff
            onPressed: footer.controller.save()
        }
    }

    Row {
        visible: !footer.controller.footerEditing
        anchors.left: parent.left
        anchors.leftMargin: 10 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10 * footer.wf
        Button {
            objectName: "footerEdit"
            visible: footer.controller.canEdit
            enabled: !footer.controller.guard.busy
            width: 50 * footer.wf
            height: 50 * footer.hf
            backgroundColor: Theme.primaryDark
            noBorder: true
            content: Component {
                KelthIcon { codePoint: 0xF2F3; color: "white"; font.pixelSize: 30 * footer.ff }
            }
            onPressed: footer.controller.requestEdit()
        }
        Button {
            objectName: "footerSettings"
            width: 50 * footer.wf
            height: 50 * footer.hf
            content: Component {
                KelthIcon { codePoint: 0xF3CE; color: "white"; font.pixelSize: 30 * footer.ff }
            }
            onPressed: footer.controller.settingsOpen = true
        }
        Button {
            objectName: "barAskForName"
            visible: footer.controller.bar
            width: 200 * footer.wf
            height: 50 * footer.hf
            text: I18n.tr(footer.controller.barAskForName ? "barArea.askForName" : "barArea.requireName")
            fontSize: 20 * footer.ff
            backgroundColor: "white"
            textColor: Theme.primary
            onPressed: footer.controller.toggleBarAskForName()
        }
        Button {
            objectName: "barNewOrder"
            visible: footer.controller.bar
            width: 150 * footer.wf
            height: 50 * footer.hf
            text: I18n.tr("barArea.newOrder")
            fontSize: 20 * footer.ff
            onPressed: footer.controller.newBarOrder()
        }
    }

    Row {
        id: statusLegend
        objectName: "statusLegend"
        visible: !footer.controller.footerEditing
        anchors.right: parent.right
        anchors.rightMargin: 10 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        // At least 500 wide; longer labels widen it rather than being cut.
        readonly property real entryWidth: 500 * footer.wf / 6
        spacing: 8 * footer.wf
        Repeater {
            model: footer.controller.legend
            Item {
                required property var modelData
                width: Math.max(statusLegend.entryWidth - statusLegend.spacing, entry.implicitWidth)
                height: 30 * footer.hf
                Row {
                    id: entry
                    anchors.centerIn: parent
                    spacing: 5 * footer.wf
                    Rectangle {
                        width: 30 * footer.wf
                        height: 30 * footer.hf
                        radius: 8 * footer.wf
                        color: modelData.fill ? modelData.fill : Theme.primary
                    }
                    KelthText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.tr("tableStatus." + modelData.status)
                        font.pixelSize: DesignScale.readable(14)
                        font.bold: true
                    }
                }
            }
        }
    }
}
