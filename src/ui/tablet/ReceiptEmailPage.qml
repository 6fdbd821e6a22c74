import QtQuick
import Kelth.Tablet

// "/receiptemail": the receipt by e-mail.
ReceiptEntryPage {
    id: page
    objectName: "ReceiptEmailPage"
    glyph: 0xF4F0
    willSendKey: "kiosk.receiptEmail.willSend"
    hintKey: "kiosk.receiptEmail.emailAddress"
    hints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
    footer: Component { ReceiptEmailPageFooter { controller: page.controller } }
}
