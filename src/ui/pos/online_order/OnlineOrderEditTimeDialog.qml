import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The new due date, time and preparation minutes of a scheduled or
// catering order.
Rectangle {
    id: dialog
    objectName: "OnlineOrderEditTimeDialog"
    required property OnlineOrderEditTimeController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 400 * wf
    implicitHeight: Math.max(250 * hf, column.height + 32 * hf)
    radius: 4
    color: "white"

    // Room for the longest label ("Preparación:") at the floor font.
    readonly property real labelWidth: Math.max(120 * wf, 100)
    component Label: KelthText {
        width: dialog.labelWidth
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
        font.pixelSize: DesignScale.readable(16)
        font.weight: Font.DemiBold
    }
    Column {
        id: column
        x: 20 * dialog.wf
        y: 16 * dialog.hf
        width: parent.width - 40 * dialog.wf
        spacing: 12 * dialog.hf
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("onlineOrderPage.timeDue")
            font.pixelSize: DesignScale.readable(22)
            font.weight: Font.Bold
            color: Theme.primary
        }
        Row {
            height: Math.max(40 * dialog.hf, 36)
            spacing: 8 * dialog.wf
            Label { text: I18n.tr("onlineOrderPage.date") + ":" }
            PopOverDatePicker {
                objectName: "editTimeDate"
                width: column.width - dialog.labelWidth - 8 * dialog.wf
                height: parent.height
                controller: DatePickerController {
                    initialDate: dialog.controller.dueTime
                    minDate: dialog.controller.firstDate
                    maxDate: dialog.controller.lastDate
                    onChanged: (date) => dialog.controller.chooseDate(date)
                }
            }
        }
        Row {
            height: Math.max(40 * dialog.hf, 36)
            spacing: 8 * dialog.wf
            Label { text: I18n.tr("onlineOrderPage.time") + ":" }
            ThreeSectionTimePicker {
                objectName: "editTimeTime"
                width: column.width - dialog.labelWidth - 8 * dialog.wf
                height: parent.height
                controller: TimePickerController {
                    initialTime: dialog.controller.timeStart
                    onReported: (hour, minute) => dialog.controller.chooseTime(hour, minute)
                }
            }
        }
        Row {
            height: 40 * dialog.hf
            spacing: 8 * dialog.wf
            Label { text: I18n.tr("onlineOrderPage.prepTime") + ":" }
            QQC.TextField {
                objectName: "editTimeMinutes"
                width: 120 * dialog.wf
                height: parent.height
                text: dialog.controller.minutesText
                font.pixelSize: DesignScale.readable(16)
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                onTextEdited: dialog.controller.setMinutesText(text)
            }
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("labels.minsUnit")
                font.pixelSize: DesignScale.readable(16)
            }
        }
        Row {
            width: parent.width
            height: 52 * dialog.hf
            spacing: 12 * dialog.wf
            Button {
                objectName: "editTimeCancel"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                text: I18n.tr("onlineOrderPage.cancel")
                fontSize: DesignScale.readable(18)
                backgroundColor: "white"
                textColor: Theme.primary
                borderRadius: 4
                onPressed: dialog.done(undefined)
            }
            Button {
                objectName: "editTimeConfirm"
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                text: I18n.tr("onlineOrderPage.confirm")
                fontSize: DesignScale.readable(18)
                borderRadius: 4
                onPressed: dialog.done(dialog.controller.confirm())
            }
        }
    }
}
