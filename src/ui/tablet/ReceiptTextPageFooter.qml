import QtQuick
import Kelth.Tablet

// The phone page's footer.
ReceiptEntryFooter {
    objectName: "ReceiptTextPageFooter"
    clearKey: "kiosk.receiptText.clear"
    doneKey: "kiosk.receiptText.done"
}
