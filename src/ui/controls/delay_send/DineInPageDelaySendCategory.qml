import QtQuick
import Kelth.Controls

// One menu category: its name, then a box per line with the quantity, the
// name and the send text; a tap picks or drops the line.
Column {
    id: group
    required property DelaySendPopupController controller
    required property var category
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    spacing: 6 * hf

    KelthText {
        width: parent.width
        topPadding: 10 * group.hf
        elide: Text.ElideRight
        text: group.category.name
        color: Theme.primaryDark
        font.bold: true
        font.pixelSize: 26 * group.ff
    }
    Repeater {
        model: group.category.lines
        Rectangle {
            id: box
            required property var modelData
            objectName: "delayLine_" + modelData.detailId
            width: group.width
            height: Math.max(64 * group.hf, DesignScale.minTapTarget)
            radius: 4 * group.wf
            color: modelData.selected ? Theme.primaryLight : "white"
            border.width: 1
            border.color: "#1F000000"
            KelthText {
                id: quantity
                x: 10 * group.wf
                width: 40 * group.wf
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: String(box.modelData.quantity)
                font.pixelSize: 24 * group.ff
            }
            KelthText {
                x: quantity.x + quantity.width
                width: Math.min(540 * group.wf, parent.width - x - sendText.width - 20 * group.wf)
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: box.modelData.name
                font.pixelSize: 24 * group.ff
            }
            KelthText {
                id: sendText
                objectName: "delaySendText_" + box.modelData.detailId
                anchors.right: parent.right
                anchors.rightMargin: 10 * group.wf
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: box.modelData.sendKind === "in"
                      ? I18n.tr("delaySendLine.inMinutes", {n: box.modelData.sendMinutes})
                      : box.modelData.sendKind ? I18n.tr("delaySendLine." + box.modelData.sendKind) : box.modelData.sendText
                color: "#EC5151"
                font.pixelSize: 24 * group.ff
            }
            MouseArea {
                anchors.fill: parent
                onClicked: group.controller.toggle(box.modelData.detailId)
            }
        }
    }
}
