import QtQuick
import Kelth.Controls
import Kelth.Display

// The card payment the staff POS handed over: a titled header over the
// step's content on white. The flow controller decides; this lays it out.
Rectangle {
    id: page
    objectName: "CustomerFacingDisplaySecondaryPage"
    property CustomerDisplayController controller: null
    property var theme: null
    property color primary: Theme.primary
    property color primaryDark: Theme.primaryDark
    readonly property CustomerFacingDisplaySecondaryController flow: controller ? controller.cardFlow : null
    readonly property string step: flow ? flow.step : ""
    color: "white"

    SecondaryScreenSecondaryHeader {
        id: header
        width: parent.width
        theme: page.theme
        title: page.flow ? I18n.tr(page.flow.titleKey) : ""
    }
    Loader {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: page.step === "tips" ? tipsStep
                       : page.step === "swipecard" ? swipeStep
                       : page.step === "signature" ? signatureStep
                       : page.step === "thankyou" ? thankYouStep : null
    }
    Component {
        id: tipsStep
        CustomerFacingDisplayTipSelectionContent {
            flow: page.flow
            primary: page.primary
        }
    }
    Component {
        id: swipeStep
        CustomerFacingDisplaySwipeCardContent { primary: page.primary }
    }
    Component {
        id: signatureStep
        CustomerFacingDisplaySignatureContent {
            flow: page.flow
            primary: page.primary
        }
    }
    Component {
        id: thankYouStep
        CustomerFacingDisplayThankYouContent {
            orderNumber: page.flow ? page.flow.orderNumber : ""
            primary: page.primary
            primaryDark: page.primaryDark
        }
    }
}
