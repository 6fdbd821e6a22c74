import QtQuick
import Kelth.Tablet

// "/receipttext": the receipt by text message.
ReceiptEntryPage {
    id: page
    objectName: "ReceiptTextPage"
    glyph: 0xF4F1
    willSendKey: "kiosk.receiptText.willSend"
    hintKey: "kiosk.receiptText.phone"
    hints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
    footer: Component { ReceiptTextPageFooter { controller: page.controller } }
}
