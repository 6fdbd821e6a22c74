import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The options of the close-out report; what shows and what a choice does
// is the controller's.
Item {
    id: view
    objectName: "CloseoutActionView"
    property CloseoutPageController controller: CloseoutPageController {}
    readonly property real unit: DesignScale.widthFactor
    readonly property real fontSize: 26 * DesignScale.fontFactor

    component Title: KelthText {
        width: parent ? parent.width : 0
        font.pixelSize: 26 * DesignScale.fontFactor
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    // Two segments, exactly one of them chosen.
    component Segments: Row {
        id: segments
        property var labels: []
        property string prefix
        property int chosen: 0
        signal picked(int index)
        width: parent ? parent.width : 0
        height: 70 * DesignScale.heightFactor
        Repeater {
            model: segments.labels
            Rectangle {
                required property int index
                required property string modelData
                objectName: segments.prefix + index
                width: segments.width / segments.labels.length
                height: segments.height
                radius: 8
                border.width: 2
                border.color: Theme.primary
                color: index === segments.chosen ? Theme.primary : "white"
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 12
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: parent.modelData
                    color: parent.index === segments.chosen ? "white" : "black"
                    font.pixelSize: 26 * DesignScale.fontFactor
                }
                TapArea { onClicked: segments.picked(parent.index) }
            }
        }
    }
    component Drop: QQC.ComboBox {
        width: parent ? parent.width : 0
        height: 70 * DesignScale.heightFactor
        font.pixelSize: 26 * DesignScale.fontFactor
    }

    Rectangle { anchors.fill: parent; color: "white" }

    Column {
        id: options
        x: 40 * view.unit
        y: 30 * DesignScale.heightFactor
        width: parent.width - 80 * view.unit
        spacing: 20 * DesignScale.heightFactor

        Title {
            visible: view.controller.fullAccess
            text: I18n.tr("closeoutPage.reportType")
        }
        Segments {
            visible: view.controller.fullAccess
            prefix: "reportType_"
            labels: [I18n.tr("closeoutPage.shift"), I18n.tr("closeoutPage.eod")]
            chosen: view.controller.reportType === "shift" ? 0 : 1
            onPicked: (index) => view.controller.chooseReportType(index === 0 ? "shift" : "eod")
        }
        Title {
            visible: view.controller.reportType === "eod"
            text: I18n.tr("closeoutPage.selectTerminal")
        }
        Segments {
            visible: view.controller.reportType === "eod"
            prefix: "terminal_"
            labels: [I18n.tr("closeoutPage.allTerminals"), I18n.tr("closeoutPage.thisTerminal")]
            chosen: view.controller.allTerminals ? 0 : 1
            onPicked: (index) => view.controller.chooseTerminal(index === 0)
        }
        Title {
            visible: view.controller.reportType === "shift"
            text: I18n.tr("closeoutPage.employee")
        }
        Drop {
            objectName: "closeoutEmployee"
            visible: view.controller.reportType === "shift"
            enabled: view.controller.fullAccess
            model: view.controller.staffNames
            currentIndex: view.controller.selectedStaff
            displayText: view.controller.selectedStaffName
            onActivated: (index) => view.controller.chooseStaff(index)
        }
        Title {
            visible: view.controller.reportType === "shift"
            text: I18n.tr("closeoutPage.timePeriod")
        }
        Drop {
            objectName: "closeoutPeriod"
            visible: view.controller.reportType === "shift" && view.controller.periods.length > 0
            model: view.controller.periods
            currentIndex: view.controller.periods.indexOf(view.controller.selectedPeriod)
            displayText: view.controller.selectedPeriod
            onActivated: (index) => view.controller.choosePeriod(view.controller.periods[index])
        }
        Row {
            visible: view.controller.reportType === "shift" && view.controller.showTimePickers
            spacing: 16 * view.unit
            TimePeriodPicker {
                objectName: "closeoutStart"
                width: (options.width - 60 * view.unit) / 2
                controller: view.controller.startPicker
            }
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: "-"
                font.pixelSize: 26 * DesignScale.fontFactor
            }
            TimePeriodPicker {
                objectName: "closeoutEnd"
                width: (options.width - 60 * view.unit) / 2
                controller: view.controller.endPicker
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30 * DesignScale.heightFactor
        x: 40 * view.unit
        width: parent.width - 80 * view.unit
        height: 260 * DesignScale.heightFactor - 30 * DesignScale.heightFactor
        spacing: 20 * DesignScale.heightFactor
        Item {
            width: parent.width
            height: 100 * DesignScale.heightFactor
            Button {
                objectName: "closeoutButton"
                anchors.fill: parent
                visible: view.controller.showCloseout
                enabled: view.controller.closeoutEnabled && !view.controller.guard.busy
                text: I18n.tr("closeout")
                fontSize: 26 * DesignScale.fontFactor
                onPressed: view.controller.closeout()
            }
        }
        Button {
            objectName: "closeoutPrint"
            width: parent.width
            height: 100 * DesignScale.heightFactor
            text: I18n.tr("print")
            fontSize: 26 * DesignScale.fontFactor
            onPressed: view.controller.print()
        }
    }
}
