import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The kitchen has the lines: a check mark, the title and the text; its
// opener closes it after three seconds.
Rectangle {
    id: card
    objectName: "ViewOrderPageSentNotice"
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 900 * u
    implicitHeight: column.implicitHeight + 120 * u
    radius: 24 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 100 * card.u
        spacing: 30 * card.u
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF3CD  // check
            color: Theme.primary
            font.pixelSize: 140 * card.u
        }
        KelthText {
            objectName: "sentNoticeTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.viewOrder.sentAlert.title")
            color: Theme.primary
            font.bold: true
            font.pixelSize: 48 * DesignScale.fontFactor
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.viewOrder.sentAlert.content")
            font.pixelSize: 38 * DesignScale.fontFactor
        }
    }
}
