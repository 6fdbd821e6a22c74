import QtQuick
import Kelth.Controls

// The order went to the kitchen: its number, shown for a moment.
Rectangle {
    id: dialog
    objectName: "OrderSentDialog"
    signal done(var value)
    property string number
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 600 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight + 40 * hf
    radius: 12
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 100 * dialog.hf
            color: Theme.primary
            KelthText {
                objectName: "orderSentTitle"
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("orderSent")
                color: "white"
                font.bold: true
                font.pixelSize: 34 * dialog.ff
            }
        }
        Item { width: 1; height: 30 * dialog.hf }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("orderNumSent")
            color: "#333333"
            font.pixelSize: 30 * dialog.ff
        }
        Item { width: 1; height: 16 * dialog.hf }
        KelthText {
            objectName: "orderSentNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: dialog.number
            color: Theme.primary
            font.bold: true
            font.pixelSize: 90 * dialog.ff
        }
    }
}
