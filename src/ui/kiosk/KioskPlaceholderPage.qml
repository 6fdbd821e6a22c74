import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// A kiosk screen not built yet: its route's name and a way home.
Rectangle {
    id: page
    property string title
    property string screen
    property var parameters: ({})
    readonly property real u: DesignScale.widthFactor
    color: "white"

    Column {
        anchors.centerIn: parent
        width: parent.width - 120 * page.u
        spacing: 40 * page.u
        KelthText {
            objectName: "placeholderTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.title
            color: "#333333"
            font.pixelSize: 56 * page.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "placeholderText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("notAvailableYet")
            color: "#666666"
            font.pixelSize: 40 * page.u
        }
        Rectangle {
            objectName: "placeholderHome"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420 * page.u
            height: 120 * page.u
            radius: 60 * page.u
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 40 * page.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("kiosk.home")
                color: "white"
                font.pixelSize: 44 * page.u
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: KioskShell.goHome()
            }
        }
    }
}
