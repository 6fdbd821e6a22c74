import QtQuick
import Kelth.Controls
import Kelth.Pos

// A gift card's history: the header with the close icon, the issue date and
// current balance, and the entries oldest first.
Rectangle {
    id: dialog
    objectName: "GiftCardHistoryDialog"
    required property GiftCardHistoryDialogController controller
    signal done(var value)
    readonly property real sf: DesignScale.fontFactor
    implicitWidth: Math.max(900, 1200 * DesignScale.widthFactor)
    implicitHeight: Math.max(560, 760 * sf)
    radius: 6
    color: "white"
    clip: true

    Rectangle {
        id: header
        width: parent.width
        height: Math.max(48, 64 * dialog.sf)
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 120 * dialog.sf
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: dialog.controller.title
            color: "white"
            font.pixelSize: Math.max(18, 24 * dialog.sf)
            font.bold: true
        }
        KelthIcon {
            objectName: "giftCardHistoryClose"
            anchors.right: parent.right
            anchors.rightMargin: 16 * dialog.sf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62138
            color: "white"
            font.pixelSize: 28 * dialog.sf
            MouseArea { anchors.fill: parent; anchors.margins: -12; onClicked: dialog.controller.close() }
        }
    }
    Row {
        id: summary
        anchors.top: header.bottom
        x: 20 * dialog.sf
        width: parent.width - 40 * dialog.sf
        height: Math.max(44, 56 * dialog.sf)
        KelthText {
            width: parent.width / 2
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.controller.issueDateText
            font.pixelSize: Math.max(15, 20 * dialog.sf)
            elide: Text.ElideRight
        }
        KelthText {
            width: parent.width / 2
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: dialog.controller.balanceText
            font.pixelSize: Math.max(15, 20 * dialog.sf)
            font.bold: true
            elide: Text.ElideRight
        }
    }
    DataTable {
        objectName: "giftCardHistoryEntries"
        anchors.top: summary.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * dialog.sf
        x: 20 * dialog.sf
        width: parent.width - 40 * dialog.sf
        columns: dialog.controller.columns
        rows: dialog.controller.rows
        fontSize: 16
        rowHeight: 44
        headerHeight: 44
    }
}
