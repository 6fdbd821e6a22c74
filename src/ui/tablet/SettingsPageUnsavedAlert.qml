import QtQuick
import Kelth.Controls

// Asked before a section switch throws unsaved changes away: true leaves.
Rectangle {
    id: alert
    objectName: "SettingsPageUnsavedAlert"
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 776 * u
    implicitHeight: column.implicitHeight + 80 * u
    radius: 16 * u
    color: "white"

    Column {
        id: column
        y: 40 * alert.u
        x: 40 * alert.u
        width: parent.width - 80 * alert.u
        spacing: 40 * alert.u
        KelthText {
            objectName: "unsavedAlertText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("tabletSettings.unsavedAlert")
            color: "#212121"
            font.pixelSize: 32 * alert.u
        }
        Row {
            width: parent.width
            spacing: 24 * alert.u
            Rectangle {
                objectName: "unsavedAlertCancel"
                width: (parent.width - parent.spacing) / 2
                height: Math.max(90 * alert.u, DesignScale.minTapTarget)
                radius: 10 * alert.u
                color: "white"
                border.width: Math.max(1, 2 * alert.u)
                border.color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 16 * alert.u
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: I18n.tr("tabletSettings.cancel")
                    color: Theme.primary
                    font.pixelSize: 30 * alert.u
                    font.weight: Font.Bold
                }
                MouseArea { anchors.fill: parent; onClicked: alert.done(false) }
            }
            Rectangle {
                objectName: "unsavedAlertLeave"
                width: (parent.width - parent.spacing) / 2
                height: Math.max(90 * alert.u, DesignScale.minTapTarget)
                radius: 10 * alert.u
                color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 16 * alert.u
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: I18n.tr("tabletSettings.leave")
                    color: "white"
                    font.pixelSize: 30 * alert.u
                    font.weight: Font.Bold
                }
                MouseArea { anchors.fill: parent; onClicked: alert.done(true) }
            }
        }
    }
}
