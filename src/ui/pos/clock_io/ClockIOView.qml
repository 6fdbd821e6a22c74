import QtQuick
import Kelth.Controls
import Kelth.Pos

// The greeting after a recorded clock-in or clock-out; "OK" closes the page.
Rectangle {
    id: view
    objectName: "ClockIOView"
    property ClockIOViewController controller: ClockIOViewController {}
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 1200 * DesignScale.widthFactor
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
        topPadding: 50 * view.ff
        bottomPadding: 50 * view.ff
        spacing: 30 * view.ff
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 62171
            color: Theme.primary
            font.pixelSize: 120 * view.ff
        }
        KelthText {
            objectName: "clockGreeting"
            x: 40 * view.ff
            width: parent.width - 80 * view.ff
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.greeting
            font.pixelSize: 48 * view.ff
            font.weight: Font.DemiBold
        }
        KelthText {
            objectName: "clockSecondGreeting"
            x: 40 * view.ff
            width: parent.width - 80 * view.ff
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.controller.secondGreeting
            font.pixelSize: 36 * view.ff
        }
        ClockRow {
            objectName: "clockRow"
            x: 60 * view.ff
            width: parent.width - 120 * view.ff
            leftText: I18n.tr("clockInOut.clockinout")
            rightText: view.controller.clockText
            fontSize: 30 * view.ff
        }
        ClockRow {
            objectName: "clockActiveShift"
            visible: view.controller.showActiveShift
            x: 60 * view.ff
            width: parent.width - 120 * view.ff
            leftText: I18n.tr("clockInOut.activeShift")
            rightText: view.controller.activeShift
            fontSize: 30 * view.ff
        }
        Button {
            objectName: "clockOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * view.ff
            height: 100 * view.ff
            text: "OK"
            fontSize: 36 * view.ff
            onPressed: view.controller.ok()
        }
    }
}
