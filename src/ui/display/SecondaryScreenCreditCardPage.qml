import QtQuick
import Kelth.Controls
import Kelth.Display

// "creditCard": tip, charge and signature under a titled header; empty
// until a delivery it can read.
Rectangle {
    id: page
    objectName: "SecondaryScreenCreditCardPage"
    color: "white"
    function receive(value) { card.deliver(value) }
    readonly property alias controller: card
    readonly property real u: DesignScale.widthFactor

    SecondaryScreenCreditCardController { id: card }

    SecondaryScreenSecondaryHeader {
        id: header
        visible: card.loaded
        width: parent.width
        theme: card
        title: card.titleKey.length > 0 ? I18n.tr(card.titleKey) : ""
    }
    Rectangle {
        id: body
        objectName: "creditCardBody"
        visible: card.loaded
        anchors.top: header.bottom
        width: parent.width
        height: parent.height - header.height
        color: "white"
        Loader {
            id: content
            anchors.fill: parent
            anchors.bottomMargin: footer.visible ? footer.height : 0
            sourceComponent: card.step === 0 ? tipsStep : card.step === 1 ? signatureStep : null
        }
        Loader {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            height: 110 * page.u
            visible: card.footerVisible
            active: card.footerVisible
            sourceComponent: card.step === 0 ? payFooter : card.step === 1 ? signatureFooter : null
        }
    }
    Component { id: tipsStep; SecondaryScreenCreditCardTips { controller: card } }
    Component { id: signatureStep; SecondaryScreenSignature { controller: card } }
    Component { id: payFooter; SecondaryScreenCreditCardPayFooter { controller: card } }
    Component { id: signatureFooter; SecondaryScreenSignatureFooter { controller: card } }
}
