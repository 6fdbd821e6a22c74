import QtQuick
import Kelth.Controls
import Kelth.Pos

// The overtime request: who, what was worked against the shift, and the
// two answers.
Rectangle {
    id: view
    objectName: "OtRequestView"
    property OtRequestController controller: OtRequestController {}
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 1000 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight
    radius: 8
    color: "white"
    clip: true

    Connections {
        target: view.controller
        function onFinished(value) { view.done(value) }
    }

    Column {
        id: column
        width: parent.width
        spacing: 24 * view.ff
        bottomPadding: 30 * view.ff
        Rectangle {
            width: parent.width
            height: 100 * view.ff
            radius: 8
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 60 * view.ff
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("clockInOut.otRequestTitle")
                color: "white"
                font.pixelSize: 36 * view.ff
            }
        }
        KelthText {
            objectName: "otRequestName"
            x: 40 * view.ff
            width: parent.width - 80 * view.ff
            wrapMode: Text.Wrap
            text: view.controller.fullName
            font.pixelSize: 34 * view.ff
            font.weight: Font.DemiBold
        }
        KelthText {
            x: 40 * view.ff
            width: parent.width - 80 * view.ff
            wrapMode: Text.Wrap
            text: I18n.tr("clockInOut.otRequestContent")
            font.pixelSize: 30 * view.ff
        }
        Repeater {
            model: [
                { label: I18n.tr("clockInOut.clockinout"), value: view.controller.workedText },
                { label: I18n.tr("clockInOut.otRequestShift"), value: view.controller.shiftText },
                { label: I18n.tr("clockInOut.otRequestOT"), value: view.controller.overtimeText }
            ]
            ClockRow {
                required property var modelData
                x: 40 * view.ff
                width: column.width - 80 * view.ff
                leftText: modelData.label
                rightText: modelData.value
                fontSize: 28 * view.ff
            }
        }
        Row {
            x: 40 * view.ff
            spacing: 40 * view.ff
            Button {
                objectName: "otRequestNotOT"
                width: (column.width - 120 * view.ff) / 2
                height: 100 * view.ff
                text: I18n.tr("clockInOut.otRequestNotOT")
                fontSize: 30 * view.ff
                backgroundColor: "white"
                textColor: Theme.primary
                onPressed: view.controller.answer(false)
            }
            Button {
                objectName: "otRequestApprove"
                width: (column.width - 120 * view.ff) / 2
                height: 100 * view.ff
                text: I18n.tr("clockInOut.otRequestApprove")
                fontSize: 30 * view.ff
                onPressed: view.controller.answer(true)
            }
        }
    }
}
