import QtQuick
import Kelth.Controls
import Kelth.Pos

// The day (calendar from today to 30 days on), the time of day and the
// preparation minutes; shown once the controller has read the order.
Item {
    id: row
    objectName: "CustomerTimeDueInput"
    property CustomerInfoController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 64 * wf
    visible: !!(controller && controller.timeDueReady)

    Row {
        anchors.fill: parent
        spacing: 12 * row.wf
        KelthText {
            width: 230 * row.wf - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("customerInfo.timeDue")
            elide: Text.ElideRight
            font.pixelSize: 22 * row.ff
            color: "#333333"
        }
        PopOverDatePicker {
            id: date
            objectName: "customerDueDate"
            anchors.verticalCenter: parent.verticalCenter
            width: 200 * row.wf
            height: 56 * row.wf
            controller: row.controller ? row.controller.datePicker : null
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                color: "white"
                KelthText {
                    objectName: "customerDueDateText"
                    anchors.centerIn: parent
                    text: row.controller ? row.controller.dueDateText : ""
                    font.pixelSize: 22 * row.ff
                    color: "#333333"
                }
                TapArea { onClicked: date.popupOpen = true }
            }
        }
        ThreeSectionTimePicker {
            objectName: "customerDueTime"
            anchors.verticalCenter: parent.verticalCenter
            // Its wheels' texts keep their own size: never narrower than they need.
            width: Math.max(200, 300 * row.wf)
            height: Math.max(34, 56 * row.wf)
            controller: row.controller ? row.controller.timePicker : null
        }
        InputTextField {
            contentPadding: 8 * row.wf
            objectName: "customerPrepMinutes"
            anchors.verticalCenter: parent.verticalCenter
            width: 180 * row.wf
            height: 56 * row.wf
            enabled: !!(row.controller && row.controller.timeOfDaySet)
            fontSize: 20 * row.ff
            hintText: "Preparation Time"
            inputMethodHints: Qt.ImhDigitsOnly
            text: row.controller ? row.controller.prepText : ""
            onChanged: (t) => row.controller.editPrepMinutes(t)
        }
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("labels.minsUnit")
            font.pixelSize: 22 * row.ff
            color: "#333333"
        }
    }
}
