import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// One end of the custom span: the time as a text button; a tap opens the
// time panel below it, and any tap while it is open closes it with the pick.
Item {
    id: picker
    property TimePeriodPickerController controller
    implicitWidth: 200 * DesignScale.widthFactor
    implicitHeight: 60 * DesignScale.heightFactor

    Rectangle {
        anchors.fill: parent
        radius: 8
        border.width: 2
        border.color: Theme.primary
        color: "white"
    }
    SimpleButton {
        objectName: picker.objectName + "Button"
        anchors.fill: parent
        anchors.margins: 2
        text: picker.controller ? picker.controller.text : ""
        foregroundColor: "black"
        backgroundColor: "white"
        fontSize: 24 * DesignScale.fontFactor
        onPressed: if (picker.controller) picker.controller.openPanel(picker.width / DesignScale.widthFactor)
    }

    QQC.Popup {
        id: panel
        objectName: picker.objectName + "Panel"
        y: picker.height
        width: (picker.controller ? picker.controller.panelWidth : 200) * DesignScale.widthFactor
        height: 400 * DesignScale.heightFactor
        padding: 8
        modal: true
        dim: false
        closePolicy: QQC.Popup.CloseOnPressOutside | QQC.Popup.CloseOnEscape
        onClosed: if (picker.controller) picker.controller.closePanel()
        Connections {
            target: picker.controller
            function onPanelChanged() { if (picker.controller.panelOpen) panel.open(); else panel.close() }
        }
        background: Rectangle { color: "white"; border.color: "#cccccc"; radius: 4 }

        // A tap on the panel itself closes it too.
        MouseArea {
            objectName: picker.objectName + "PanelTap"
            anchors.fill: parent
            onClicked: panel.close()
        }
        ThreeSectionTimePicker {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16 * DesignScale.heightFactor
            width: Math.min(parent.width, 250 * DesignScale.widthFactor)
            height: 50 * DesignScale.heightFactor
            controller: TimePickerController {
                initialTime: picker.controller ? picker.controller.time : new Date()
                onReported: (hour, minute) => { if (picker.controller) picker.controller.turned(hour, minute) }
            }
        }
    }
}
