import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// A kiosk dialog not built yet: its name and a way to close it.
Rectangle {
    id: dialog
    objectName: "KioskPlaceholderDialog"
    property string title
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 800 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight + 80 * u
    radius: 20 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80 * dialog.u
        spacing: 30 * dialog.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: dialog.title
            color: "#333333"
            font.pixelSize: 44 * dialog.u
            font.weight: Font.Bold
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("notAvailableYet")
            color: "#666666"
            font.pixelSize: 32 * dialog.u
        }
        Rectangle {
            objectName: "placeholderDialogClose"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300 * dialog.u
            height: 100 * dialog.u
            radius: 16 * dialog.u
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 24 * dialog.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("close")
                color: "white"
                font.pixelSize: 36 * dialog.u
            }
            MouseArea { anchors.fill: parent; onClicked: dialog.done(undefined) }
        }
    }
}
