import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/receipt": how the guest gets the receipt of the paid order.
Rectangle {
    id: page
    objectName: "ReceiptPage"
    property TabletReceiptController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    color: "white"

    SecondarySimpleHeader { id: header; title: I18n.tr("kiosk.receipt.title") }

    Column {
        anchors.top: header.bottom
        anchors.topMargin: 70 * page.u
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 120 * page.u, 1400 * page.u)
        spacing: 36 * page.u

        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.receipt.receiptType")
            color: Theme.textSelection
            font.pixelSize: 44 * page.ff
        }
        KelthText {
            objectName: "receiptOrderNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.orderNo", { "args": page.controller ? page.controller.orderNumber : "" })
            color: Theme.primary
            font.bold: true
            font.pixelSize: 80 * page.ff
        }
        KelthText {
            objectName: "receiptBill"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.billAmount", { "args": page.controller ? page.controller.billAmount : "0.00" })
            color: Theme.textSelection
            font.pixelSize: 44 * page.ff
        }
        Item { width: 1; height: 20 * page.u }
        Grid {
            id: grid
            objectName: "receiptButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: 50 * page.u
            Repeater {
                model: page.controller ? page.controller.kinds : ["none"]
                Button {
                    required property string modelData
                    objectName: "receiptChoice_" + modelData
                    width: 560 * page.u
                    height: 200 * page.u
                    text: I18n.tr(modelData === "text" ? "kiosk.receipt.text"
                                  : modelData === "email" ? "kiosk.receipt.email"
                                  : modelData === "print" ? "kiosk.receipt.print" : "kiosk.receipt.noReceipt")
                    fontSize: 48 * page.ff
                    bold: true
                    borderRadius: 20 * page.u
                    backgroundColor: modelData === "none" ? "#9E9E9E" : Theme.primary
                    borderColor: backgroundColor
                    onPressed: page.controller.choose(modelData)
                }
            }
        }
    }
}
