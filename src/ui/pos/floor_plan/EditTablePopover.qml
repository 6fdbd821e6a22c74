import QtQuick
import Kelth.Controls
import Kelth.Pos

// The actions of a tapped table: flip and duplicate always; name, type and
// delete only while the table is free.
Rectangle {
    id: popover
    objectName: "EditTablePopover"
    required property EditFloorPlanController controller
    readonly property var info: controller.popover
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    width: 300 * wf
    height: column.implicitHeight + 20 * hf
    color: "#F5F5F5"
    radius: 4 * wf
    border.color: "#E0E0E0"
    // Taps on the panel stay on it.
    MouseArea { anchors.fill: parent }

    Column {
        id: column
        x: 10 * popover.wf
        y: 10 * popover.hf
        width: parent.width - 20 * popover.wf
        spacing: 10 * popover.hf
        Row {
            spacing: 10 * popover.wf
            Button {
                objectName: "popoverFlip"
                width: (column.width - 10 * popover.wf) / 2
                height: 50 * popover.hf
                text: I18n.tr("editFloor.flip")
                fontSize: 16 * popover.ff
                backgroundColor: "white"
                textColor: Theme.textSelection
                noBorder: true
                onPressed: popover.controller.flip()
            }
            Button {
                objectName: "popoverDuplicate"
                width: (column.width - 10 * popover.wf) / 2
                height: 50 * popover.hf
                text: I18n.tr("editFloor.duplicate")
                fontSize: 16 * popover.ff
                backgroundColor: "white"
                textColor: Theme.textSelection
                noBorder: true
                onPressed: popover.controller.duplicate()
            }
        }
        component Field: Button {
            id: field
            property string label
            property string value
            width: column.width
            height: 50 * popover.hf
            backgroundColor: "white"
            noBorder: true
            content: Component {
                Item {
                    width: field.width - 20 * popover.wf
                    height: field.height
                    KelthText {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.55
                        elide: Text.ElideRight
                        text: field.label
                        font.bold: true
                        font.pixelSize: 15 * popover.ff
                        color: Theme.textSelection
                    }
                    KelthText {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.45
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: field.value
                        font.pixelSize: 15 * popover.ff
                        color: Theme.textSelection
                    }
                }
            }
        }
        Field {
            objectName: "popoverName"
            visible: !!popover.info.available
            label: I18n.tr("editFloor.tableName")
            value: popover.info.name || ""
            onPressed: popover.controller.enterName()
        }
        Field {
            objectName: "popoverType"
            visible: !!popover.info.available
            label: I18n.tr("editFloor.tableType")
            value: popover.info.typeName || ""
            onPressed: popover.controller.selectType()
        }
        Button {
            objectName: "popoverDelete"
            visible: !!popover.info.available && !!popover.info.canDelete
            width: column.width
            height: 50 * popover.hf
            backgroundColor: "red"
            borderColor: "red"
            content: Component {
                KelthIcon { codePoint: 0xF2C6; color: "white"; font.pixelSize: 20 * popover.ff }
            }
            onPressed: popover.controller.remove()
        }
    }
}
