import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A date field with optional day arrows; a tap opens a month calendar below
// it (with an optional clear key). DatePickerController holds the date.
Rectangle {
    id: picker
    objectName: "PopOverDatePicker"
    property DatePickerController controller: DatePickerController {}
    property bool showArrowNavigation: false
    property bool showClearButton: false
    property string clearButtonText: "Clear"
    property color foregroundColor: "black"
    property color placeholderColor: "grey"
    property color backgroundColor: "transparent"
    property alias popupOpen: popover.visible

    width: 300
    height: 36
    radius: 4
    color: backgroundColor
    border.width: 1
    border.color: Theme.primary

    Row {
        anchors.fill: parent
        SimpleButton {
            visible: picker.showArrowNavigation
            width: visible ? 48 : 0; height: parent.height
            text: "\u276E"; fontSize: 24; padding: 0
            foregroundColor: picker.foregroundColor
            onPressed: picker.controller.stepDays(-1)
        }
        Rectangle {
            id: dateButton
            width: parent.width - (picker.showArrowNavigation ? 96 : 0)
            height: parent.height
            color: tap.pressed ? Qt.rgba(0, 0, 0, 0.06) : "transparent"
            KelthText {
                objectName: "datePickerText"
                anchors.fill: parent
                anchors.leftMargin: 8; anchors.rightMargin: 8
                verticalAlignment: Text.AlignVCenter
                text: picker.controller.text
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: picker.controller.hasDate ? picker.foregroundColor : picker.placeholderColor
            }
            TapArea { id: tap; onClicked: popover.open() }
        }
        SimpleButton {
            visible: picker.showArrowNavigation
            width: visible ? 48 : 0; height: parent.height
            text: "\u276F"; fontSize: 24; padding: 0
            foregroundColor: picker.foregroundColor
            onPressed: picker.controller.stepDays(1)
        }
    }

    QQC.Popup {
        id: popover
        y: picker.height
        width: 300
        height: picker.showClearButton ? 384 : 332
        padding: 10
        background: Rectangle { color: "white"; radius: 4; border.color: "#DDDDDD" }
        Column {
            id: popColumn
            anchors.fill: parent
            spacing: 6
            SimpleButton {
                visible: picker.showClearButton
                anchors.horizontalCenter: parent.horizontalCenter
                width: 280; height: 40
                text: picker.clearButtonText; fontSize: 16
                foregroundColor: "white"; backgroundColor: Theme.primary; radius: 4
                onPressed: { picker.controller.clear(); popover.close() }
            }
            Item {
                width: parent.width
                height: 36
                readonly property date shown: new Date(grid.year, grid.month, 1)
                SimpleButton { anchors.left: parent.left; height: 36; width: 48; text: "\u276E"; fontSize: 18; onPressed: grid.step(-1) }
                KelthText {
                    anchors.centerIn: parent
                    text: Qt.locale("en_US").standaloneMonthName(grid.month) + " " + grid.year
                    font.bold: true; font.pixelSize: 18; color: Theme.primary
                }
                SimpleButton { anchors.right: parent.right; height: 36; width: 48; text: "\u276F"; fontSize: 18; onPressed: grid.step(1) }
            }
            QQC.DayOfWeekRow { width: parent.width; locale: Qt.locale("en_US") }
            QQC.MonthGrid {
                id: grid
                width: parent.width
                height: popColumn.height - y
                locale: Qt.locale("en_US")
                month: (picker.controller.hasDate ? picker.controller.chosenDay : picker.controller.today).getMonth()
                year: (picker.controller.hasDate ? picker.controller.chosenDay : picker.controller.today).getFullYear()
                function step(months) {
                    const m = month + months
                    year = year + Math.floor(m / 12)
                    month = (m % 12 + 12) % 12
                }
                delegate: Rectangle {
                    required property var model
                    readonly property bool inRange: model.date >= picker.controller.firstDay && model.date <= picker.controller.lastDay
                    readonly property bool isToday: model.today
                    readonly property bool chosen: picker.controller.hasDate && model.date.getTime() === picker.controller.chosenDay.getTime()
                    radius: 4
                    color: isToday ? Theme.primary : "transparent"
                    border.width: chosen ? 2 : 0
                    border.color: Theme.primary
                    opacity: model.month === grid.month ? 1 : 0.3
                    KelthText {
                        anchors.centerIn: parent
                        text: parent.model.day
                        font.pixelSize: 14
                        color: parent.isToday ? "white" : parent.inRange ? "black" : "#BBBBBB"
                    }
                }
                onClicked: (date) => { picker.controller.choose(date); if (picker.controller.chosenDay.getTime() === date.getTime()) popover.close() }
            }
        }
    }
}
