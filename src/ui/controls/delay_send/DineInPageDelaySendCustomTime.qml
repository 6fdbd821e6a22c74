import QtQuick
import Kelth.Controls

// "Select Time": a clock time for the picked lines, answered as minutes.
Rectangle {
    id: dialog
    objectName: "DineInPageDelaySendCustomTime"
    required property DelaySendCustomTimeController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 555 * wf
    implicitHeight: content.implicitHeight
    radius: 4 * wf
    color: "white"
    clip: true

    Column {
        id: content
        width: parent.width
        spacing: 30 * dialog.hf
        Rectangle {
            width: parent.width
            height: 80 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("labels.delaySelectTime")
                color: "white"
                font.pixelSize: 32 * dialog.ff
            }
            KelthIcon {
                objectName: "customTimeClose"
                anchors.right: parent.right
                anchors.rightMargin: 20 * dialog.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 62138
                color: "white"
                font.pixelSize: 40 * dialog.ff
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -10 * dialog.wf
                    onClicked: dialog.controller.dismiss()
                }
            }
        }
        ThreeSectionTimePicker {
            objectName: "customTimePicker"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 360 * dialog.wf
            height: 60 * dialog.hf
            controller: TimePickerController {
                initialTime: dialog.controller.startTime
                onReported: (hour, minute) => dialog.controller.onTimeChanged(hour, minute)
            }
        }
        Item {
            width: parent.width
            height: 90 * dialog.hf
            Button {
                objectName: "customTimeConfirm"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200 * dialog.wf
                height: 60 * dialog.hf
                text: I18n.tr("labels.confirm")
                fontSize: 26 * dialog.ff
                onPressed: dialog.controller.confirm()
            }
        }
    }
}
