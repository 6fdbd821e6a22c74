import QtQuick
import Kelth.Controls

// The settings' exit confirmation (kiosk and tablet): true ends the application.
Rectangle {
    id: dialog
    objectName: "ExitWarningView"
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 800 * u
    implicitHeight: column.implicitHeight + 80 * u
    radius: 20 * u
    color: "white"

    component Choice: Rectangle {
        id: choice
        property string label
        property bool answer
        width: 300 * dialog.u
        height: 100 * dialog.u
        radius: 16 * dialog.u
        color: answer ? Theme.primary : "#9E9E9E"
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 24 * dialog.u
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 16 * dialog.u
            text: I18n.tr(choice.label)
            color: "white"
            font.pixelSize: 36 * dialog.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: dialog.done(choice.answer)
        }
    }

    Column {
        id: column
        y: 40 * dialog.u
        width: parent.width
        spacing: 40 * dialog.u
        KelthText {
            x: 60 * dialog.u
            width: parent.width - 120 * dialog.u
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.exitWarning.body")
            color: Theme.primary
            font.pixelSize: 42 * dialog.u
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40 * dialog.u
            Choice { objectName: "exitWarningCancel"; label: "kiosk.exitWarning.cancel"; answer: false }
            Choice { objectName: "exitWarningExit"; label: "kiosk.exitWarning.exit"; answer: true }
        }
    }
}
