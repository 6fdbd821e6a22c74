import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/order-complete": the thanks after a card payment, back to the start
// after 5 seconds.
Rectangle {
    id: page
    objectName: "OrderCompletePage"
    property TabletOrderCompleteController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    color: "white"

    SecondarySimpleHeader { id: header; title: I18n.tr("kiosk.orderComplete.title") }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: header.height / 2
        width: parent.width - 200 * page.u
        spacing: 50 * page.u

        KelthText {
            objectName: "orderCompleteReceiptLine"
            readonly property string line: page.controller ? page.controller.receiptLine() : ""
            visible: line.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: line
            color: Theme.textSelection
            font.pixelSize: 48 * page.ff
        }
        KelthText {
            objectName: "orderCompleteNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.orderNo", { "args": page.controller ? page.controller.orderNumber : "" })
            color: Theme.primary
            font.bold: true
            font.pixelSize: 90 * page.ff
        }
        TintedImage {
            objectName: "orderCompleteSmile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 280 * page.u
            height: width
            source: "qrc:/assets/icons/smile.svg"
            color: Theme.primary
        }
        KelthText {
            objectName: "orderCompleteThanks"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.orderComplete.thankYou")
            color: Theme.primaryDark
            font.bold: true
            font.pixelSize: 90 * page.ff
        }
    }
}
