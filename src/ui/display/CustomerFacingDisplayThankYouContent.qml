import QtQuick
import Kelth.Controls
import Kelth.Display

// The end of the card payment: the receipt line, the order number, the
// smile and the thanks. No controls and no timer.
Item {
    id: content
    objectName: "CustomerFacingDisplayThankYouContent"
    property string orderNumber
    property color primary: Theme.primary
    property color primaryDark: Theme.primaryDark
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 30 * content.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.orderComplete.print")
            color: "#4A4A4A"
            font.pixelSize: 36 * content.ff
        }
        KelthText {
            objectName: "thankYouOrderNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: I18n.tr("kiosk.receipt.orderNo", {args: content.orderNumber})
            color: content.primary
            font.bold: true
            font.pixelSize: 44 * content.ff
        }
        TintedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200 * content.u
            height: width
            source: "qrc:/assets/icons/smile.svg"
            color: content.primary
        }
        KelthText {
            objectName: "thankYouText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.orderComplete.thankYou")
            color: content.primaryDark
            font.bold: true
            font.pixelSize: 48 * content.ff
        }
    }
}
