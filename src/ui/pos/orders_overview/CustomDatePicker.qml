import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The custom range: a From and a To calendar side by side, each under its
// heading; it closes by itself once both days are chosen.
Rectangle {
    id: dialog
    objectName: "CustomDatePicker"
    required property CustomDatePickerController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 760 * wf
    implicitHeight: 470 * hf
    radius: 4
    color: "white"

    component Calendar: Column {
        id: cal
        property string heading
        property date chosen
        property string side
        signal picked(date day)
        width: 340 * dialog.wf
        spacing: 8 * dialog.hf
        KelthText {
            objectName: "customDateHeading_" + cal.side
            text: cal.heading
            font.pixelSize: DesignScale.readable(20)
            font.weight: Font.Bold
            color: Theme.primaryDark
        }
        Item {
            width: parent.width
            height: 44 * dialog.hf
            SimpleButton {
                objectName: "customDatePrev_" + cal.side
                anchors.left: parent.left
                height: parent.height; width: 56 * dialog.wf
                text: "\u276E"; fontSize: DesignScale.readable(20)
                onPressed: grid.step(-1)
            }
            KelthText {
                anchors.centerIn: parent
                text: Qt.locale("en_US").standaloneMonthName(grid.month) + " " + grid.year
                font.bold: true
                font.pixelSize: DesignScale.readable(18)
                color: Theme.primary
            }
            SimpleButton {
                objectName: "customDateNext_" + cal.side
                anchors.right: parent.right
                height: parent.height; width: 56 * dialog.wf
                text: "\u276F"; fontSize: DesignScale.readable(20)
                onPressed: grid.step(1)
            }
        }
        QQC.DayOfWeekRow {
            width: parent.width
            locale: Qt.locale("en_US")
            delegate: KelthText {
                required property string shortName
                horizontalAlignment: Text.AlignHCenter
                text: shortName
                font.pixelSize: DesignScale.readable(14)
                color: "#666666"
            }
        }
        QQC.MonthGrid {
            id: grid
            objectName: "customDateGrid_" + cal.side
            width: parent.width
            height: 300 * dialog.hf
            locale: Qt.locale("en_US")
            month: (isNaN(cal.chosen.getTime()) ? new Date() : cal.chosen).getMonth()
            year: (isNaN(cal.chosen.getTime()) ? new Date() : cal.chosen).getFullYear()
            function step(months) {
                const m = month + months
                year = year + Math.floor(m / 12)
                month = (m % 12 + 12) % 12
            }
            delegate: Rectangle {
                required property var model
                readonly property bool inRange: model.date >= dialog.controller.firstDay && model.date <= dialog.controller.lastDay
                readonly property bool isChosen: !isNaN(cal.chosen.getTime()) && model.year === cal.chosen.getFullYear()
                                                 && model.month === cal.chosen.getMonth() && model.day === cal.chosen.getDate()
                objectName: "customDay_" + cal.side + "_" + model.year + "_" + (model.month + 1) + "_" + model.day
                radius: 4
                color: isChosen ? Theme.primary : "transparent"
                opacity: model.month === grid.month ? 1 : 0.3
                KelthText {
                    anchors.centerIn: parent
                    text: parent.model.day
                    font.pixelSize: DesignScale.readable(16)
                    color: parent.isChosen ? "white" : parent.inRange ? "black" : "#BBBBBB"
                }
            }
            onClicked: (day) => cal.picked(day)
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 40 * dialog.wf
        Calendar {
            side: "from"
            heading: dialog.controller.fromHeading
            chosen: dialog.controller.fromDay
            onPicked: (day) => dialog.controller.chooseFrom(day)
        }
        Calendar {
            side: "to"
            heading: dialog.controller.toHeading
            chosen: dialog.controller.toDay
            onPicked: (day) => dialog.controller.chooseTo(day)
        }
    }
}
