import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// Back arrow, the chosen date (a tap opens the month calendar below it) and
// the forward arrow, grey on today.
Row {
    id: datePicker
    objectName: "PayoutPageDatePicker"
    required property var history
    readonly property real wf: DesignScale.widthFactor
    spacing: 10 * wf
    height: 70 * wf

    component Arrow: Item {
        id: arrow
        property int glyph
        property bool inert: false
        signal tapped()
        width: 70 * datePicker.wf
        height: datePicker.height
        KelthIcon {
            anchors.centerIn: parent
            codePoint: arrow.glyph
            color: arrow.inert ? "#BDBDBD" : Theme.primary
            font.pixelSize: 34 * datePicker.wf
        }
        MouseArea { anchors.fill: parent; onClicked: arrow.tapped() }
    }
    Arrow {
        objectName: "payoutDateBack"
        glyph: 0xF31D
        inert: datePicker.history.isMinDate
        onTapped: datePicker.history.back()
    }
    Rectangle {
        id: dateBox
        objectName: "payoutDateText"
        width: 260 * datePicker.wf
        height: datePicker.height
        radius: 6 * datePicker.wf
        border.width: 2
        border.color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: datePicker.history.dateText
            font.pixelSize: 28 * datePicker.wf
        }
        MouseArea { anchors.fill: parent; onClicked: popover.open() }
        QQC.Popup {
            id: popover
            objectName: "payoutDatePopover"
            y: dateBox.height + 6
            x: dateBox.width - width
            width: 300 * datePicker.wf * 1.4
            height: width
            padding: 6
            background: Rectangle { radius: 8; border.color: "#E0E0E0" }
            property int month: 0
            property int year: 2000
            onAboutToShow: {
                month = datePicker.history.chosenDay.getMonth()
                year = datePicker.history.chosenDay.getFullYear()
            }
            function step(by) {
                const d = new Date(year, month + by, 1)
                month = d.getMonth()
                year = d.getFullYear()
            }
            contentItem: Column {
                Item {
                    id: monthRow
                    width: parent.width
                    height: 44
                    KelthIcon {
                        objectName: "payoutMonthBack"
                        anchors.verticalCenter: parent.verticalCenter
                        x: 8
                        codePoint: 0xF31D
                        color: Theme.primary
                        font.pixelSize: 20
                        MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: popover.step(-1) }
                    }
                    KelthText {
                        anchors.centerIn: parent
                        text: Qt.locale("en_US").standaloneMonthName(popover.month) + " " + popover.year
                        font.pixelSize: 18
                        font.bold: true
                    }
                    KelthIcon {
                        objectName: "payoutMonthForward"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        codePoint: 0xF37E
                        color: Theme.primary
                        font.pixelSize: 20
                        MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: popover.step(1) }
                    }
                }
                QQC.MonthGrid {
                    id: grid
                    objectName: "payoutDateGrid"
                    width: parent.width
                    height: parent.height - monthRow.height
                    month: popover.month
                    year: popover.year
                    locale: Qt.locale("en_US")
                    delegate: Rectangle {
                        required property var model
                        readonly property bool inRange: model.date >= datePicker.history.firstDay && model.date <= datePicker.history.lastDay
                        readonly property bool chosen: model.date.getTime() === datePicker.history.chosenDay.getTime()
                        objectName: "payoutDay_" + model.day
                        radius: width / 2
                        color: chosen ? Theme.primary : "transparent"
                        opacity: model.month === grid.month ? 1 : 0.3
                        KelthText {
                            anchors.centerIn: parent
                            text: model.day
                            color: chosen ? "white" : (parent.inRange ? "#212121" : "#BDBDBD")
                            font.pixelSize: 16
                        }
                    }
                    onClicked: (date) => {
                        if (date >= datePicker.history.firstDay && date <= datePicker.history.lastDay) {
                            datePicker.history.pickDay(date)
                            popover.close()
                        }
                    }
                }
            }
        }
    }
    Arrow {
        objectName: "payoutDateForward"
        glyph: 0xF37E
        inert: datePicker.history.isMaxDate
        onTapped: datePicker.history.forward()
    }
}
