import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// Hour, minute and AM/PM in one bordered bar; TimePickerController reports.
Rectangle {
    id: picker
    objectName: "ThreeSectionTimePicker"
    property TimePickerController controller: TimePickerController {}
    width: 250
    height: 34
    radius: 4
    border.width: 1
    border.color: Theme.primary

    component Drop: QQC.ComboBox {
        flat: true
        padding: 4
        font.pixelSize: 16
        height: picker.height - 2
    }
    Row {
        x: 1; y: 1
        width: parent.width - 2
        height: parent.height - 2
        Drop {
            objectName: "timePickerHour"
            width: parent.width / 3
            model: picker.controller.hourLabels
            currentIndex: picker.controller.dialHour - 1
            onActivated: (index) => picker.controller.chooseHour(index + 1)
        }
        Rectangle { width: 1; height: parent.height; color: Theme.primary }
        Drop {
            objectName: "timePickerMinute"
            width: parent.width / 3 - 2
            model: picker.controller.minuteLabels
            currentIndex: picker.controller.minute
            onActivated: (index) => picker.controller.chooseMinute(index)
        }
        Rectangle { width: 1; height: parent.height; color: Theme.primary }
        SimpleButton {
            objectName: "timePickerHalf"
            width: parent.width / 3
            height: parent.height
            radius: 1
            text: picker.controller.halfText
            foregroundColor: "black"
            fontSize: 18
            padding: 8
            onPressed: picker.controller.toggleHalf()
        }
    }
}
