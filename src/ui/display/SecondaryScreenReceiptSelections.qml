import QtQuick
import Kelth.Controls
import Kelth.Display

// How the guest wants the receipt: text, e-mail, print or none.
Item {
    id: choice
    objectName: "SecondaryScreenReceiptSelections"
    required property SecondaryScreenReceiptController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 18 * choice.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.receipt.receiptType")
            color: "#4A4A4A"
            font.pixelSize: 30 * choice.ff
        }
        KelthText {
            objectName: "receiptOrderNo"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.orderNo", {args: choice.controller.orderNumber})
            color: choice.controller.primary
            font.bold: true
            font.pixelSize: 72 * choice.ff
        }
        KelthText {
            objectName: "receiptBill"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.receipt.billAmount", {args: choice.controller.billAmount})
            color: "#4A4A4A"
            font.pixelSize: 30 * choice.ff
        }
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: 24 * choice.u
            Repeater {
                model: [
                    {name: "text", key: "kiosk.receipt.text"},
                    {name: "email", key: "kiosk.receipt.email"},
                    {name: "print", key: "kiosk.receipt.print"},
                    {name: "none", key: "kiosk.receipt.noReceipt"}
                ]
                Button {
                    required property var modelData
                    objectName: "receiptChoice_" + modelData.name
                    width: 300 * choice.u
                    height: 80 * choice.u
                    text: I18n.tr(modelData.key)
                    fontSize: 30 * choice.ff
                    backgroundColor: modelData.name === "none" ? "#9E9E9E" : choice.controller.primary
                    borderColor: backgroundColor
                    borderRadius: 10 * choice.u
                    onPressed: choice.controller.choose(modelData.name)
                }
            }
        }
    }
}
