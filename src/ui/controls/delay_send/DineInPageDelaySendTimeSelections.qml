import QtQuick
import Kelth.Controls

// The column of time choices under "Delay (mins)".
Item {
    id: choices
    required property DelaySendPopupController controller
    readonly property bool off: !controller.hasSelection
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor

    KelthText {
        id: heading
        width: parent.width
        height: 50 * choices.hf
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: I18n.tr("labels.delayMinutes")
        font.bold: true
        font.pixelSize: 24 * choices.ff
    }
    Column {
        y: heading.height
        width: parent.width
        height: 680 * choices.hf
        spacing: (height - 8 * Math.max(78.5 * choices.hf, 40)) / 7
        Repeater {
            model: [5, 10, 15, 20]
            DineInPageDelaySendTimeSelectionButton {
                required property int modelData
                objectName: "delayMinutes_" + modelData
                anchors.horizontalCenter: parent.horizontalCenter
                label: String(modelData)
                disabled: choices.off
                onTriggered: choices.controller.applyMinutes(modelData)
            }
        }
        DineInPageDelaySendTimeSelectionButton {
            objectName: "delayCustomMinutes"
            anchors.horizontalCenter: parent.horizontalCenter
            label: I18n.tr("labels.delayCustomMinutes")
            textColor: Theme.primaryDark
            textSize: 24
            disabled: choices.off
            onTriggered: choices.controller.customMinutes()
        }
        DineInPageDelaySendTimeSelectionButton {
            objectName: "delayCustomTime"
            anchors.horizontalCenter: parent.horizontalCenter
            label: I18n.tr("labels.delayCustomTime")
            textColor: Theme.primaryDark
            textSize: 24
            disabled: choices.off
            onTriggered: choices.controller.customTime()
        }
        DineInPageDelaySendTimeSelectionButton {
            objectName: "delayHold"
            anchors.horizontalCenter: parent.horizontalCenter
            label: I18n.tr("labels.hold")
            textColor: "grey"
            disabled: choices.off
            onTriggered: choices.controller.hold()
        }
        DineInPageDelaySendTimeSelectionButton {
            objectName: "delayClear"
            anchors.horizontalCenter: parent.horizontalCenter
            label: I18n.tr("labels.clear")
            textColor: "white"
            fill: "grey"
            edge: "grey"
            disabled: choices.off
            onTriggered: choices.controller.clear()
        }
    }
}
