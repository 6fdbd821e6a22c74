import QtQuick
import Kelth.Controls
import Kelth.Display

// The thank-you with the order number; no control, no timer.
Item {
    id: thanks
    objectName: "SecondaryScreenThankYou"
    required property SecondaryScreenReceiptController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 10 * thanks.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.orderComplete.print")
            color: "#4A4A4A"
            font.pixelSize: 30 * thanks.ff
        }
        KelthText {
            objectName: "thankYouOrderNo"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.orderNo", {args: thanks.controller.orderNumber})
            color: thanks.controller.primary
            font.bold: true
            font.pixelSize: 72 * thanks.ff
        }
        TintedImage {
            objectName: "thankYouSmile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250 * thanks.u
            height: width
            source: "qrc:/assets/icons/smile.svg"
            color: thanks.controller.primary
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.orderComplete.thankYou")
            color: thanks.controller.primaryDark
            font.bold: true
            font.pixelSize: 72 * thanks.ff
        }
    }
}
