import QtQuick
import Kelth.Controls

// The chosen table's order is no longer open: the text and one "ok".
Rectangle {
    id: card
    objectName: "HomePageTableOccupiedDialog"
    signal done(var value)
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 800 * u
    implicitHeight: column.implicitHeight + 120 * u
    radius: 24 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 96 * card.u
        spacing: 60 * card.u
        KelthText {
            objectName: "tableOccupiedText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.tableOccupy")
            color: "#222222"
            font.pixelSize: 44 * DesignScale.fontFactor
        }
        Rectangle {
            objectName: "tableOccupiedOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * card.u
            height: 120 * card.u
            radius: height / 2
            color: Theme.primaryDark
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("ok")
                color: "white"
                font.weight: Font.Bold
                font.pixelSize: 44 * DesignScale.fontFactor
            }
            MouseArea { anchors.fill: parent; onClicked: card.done(true) }
        }
    }
}
