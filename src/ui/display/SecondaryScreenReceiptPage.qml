import QtQuick
import Kelth.Controls
import Kelth.Display

// "receipt": the receipt choice, the phone or e-mail entry and the
// thank-you, under a titled header; white and empty until a delivery.
Rectangle {
    id: page
    objectName: "SecondaryScreenReceiptPage"
    color: "white"
    function receive(value) { receipt.deliver(value) }
    readonly property alias controller: receipt
    // The window shows its previous page again.
    signal closeRequested()
    readonly property real u: DesignScale.widthFactor

    SecondaryScreenReceiptController {
        id: receipt
        onCloseRequested: page.closeRequested()
    }

    SecondaryScreenSecondaryHeader {
        id: header
        visible: receipt.loaded
        width: parent.width
        theme: receipt
        title: I18n.tr(receipt.titleKey)
    }
    Rectangle {
        objectName: "receiptBody"
        visible: receipt.loaded
        anchors.top: header.bottom
        width: parent.width
        height: parent.height - header.height
        color: "white"
        Loader {
            anchors.fill: parent
            anchors.leftMargin: 300 * page.u
            anchors.rightMargin: 300 * page.u
            anchors.topMargin: 35 * page.u
            anchors.bottomMargin: (footer.visible ? footer.height : 0) + 35 * page.u
            sourceComponent: receipt.step === 0 ? selections
                           : receipt.step === 1 ? (receipt.receiptType === "email" ? emailEntry : textEntry)
                           : thankYou
        }
        SecondaryScreenEmailReceiptFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            visible: receipt.footerVisible
            controller: receipt
        }
    }
    Component { id: selections; SecondaryScreenReceiptSelections { controller: receipt } }
    Component { id: textEntry; SecondaryScreenTextReceipt { controller: receipt } }
    Component { id: emailEntry; SecondaryScreenEmailReceipt { controller: receipt } }
    Component { id: thankYou; SecondaryScreenThankYou { controller: receipt } }
}
