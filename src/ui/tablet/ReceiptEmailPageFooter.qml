import QtQuick
import Kelth.Tablet

// The e-mail page's footer.
ReceiptEntryFooter {
    objectName: "ReceiptEmailPageFooter"
    clearKey: "kiosk.receiptEmail.clear"
    doneKey: "kiosk.receiptEmail.done"
}
