import QtQuick
import Kelth.Controls
import Kelth.Display

// The customer-display window's one page: what the staff POS's last message
// asks for. The controller decides; this lays the panels out.
Rectangle {
    id: page
    objectName: "CustomerFacingDisplayPage"
    // Image URLs of the advertising carousel, fixed for the window's life.
    property var adImages: []
    // The window's POS theme (ThemeData); none: the shared theme.
    property var theme: null
    // The window's controller; a page loaded alone makes its own.
    property CustomerDisplayController controller: null
    readonly property CustomerDisplayController shown: controller ? controller : ownController
    readonly property color primary: theme ? theme.primaryColor : Theme.primary
    readonly property color primaryDark: theme ? theme.primaryColorDark : Theme.primaryDark
    readonly property var headerTheme: ({ primary: page.primary, textSelection: theme ? theme.textSelection.selectionColor : Theme.textSelection })
    color: "white"

    CustomerDisplayController { id: ownController }
    Binding {
        target: page.shown
        property: "adImages"
        value: page.adImages
    }
    Component.onCompleted: page.shown.pageStarted()
    Component.onDestruction: page.shown.pageEnded()

    Item {
        id: mainPage
        objectName: "customerDisplayMain"
        anchors.fill: parent
        visible: page.shown.page === "main"

        SecondaryScreenHeader {
            id: header
            visible: page.shown.header
            width: parent.width
            theme: page.headerTheme
        }
        Item {
            id: body
            objectName: "customerDisplayBody"
            anchors.top: page.shown.header ? header.bottom : parent.top
            anchors.bottom: parent.bottom
            width: parent.width

            AdImages {
                objectName: "customerDisplayAds"
                visible: !page.shown.orderView && page.shown.showAds
                anchors.fill: parent
                urls: visible ? page.adImages : []
            }
            Item {
                objectName: "customerDisplayOrderView"
                visible: page.shown.orderView
                anchors.fill: parent
                Row {
                    anchors.top: parent.top
                    anchors.bottom: footer.top
                    width: parent.width
                    CFDOrderPreviewWidget {
                        id: preview
                        height: parent.height
                        controller: page.shown
                        primary: page.primary
                        primaryDark: page.primaryDark
                    }
                    Item {
                        objectName: "customerDisplayOrderSide"
                        width: parent.width - preview.width
                        height: parent.height
                        AdImages {
                            objectName: "customerDisplayOrderAds"
                            visible: page.shown.showAds
                            anchors.fill: parent
                            urls: page.shown.orderView && visible ? page.adImages : []
                        }
                    }
                }
                CFDFooterWidget {
                    id: footer
                    anchors.bottom: parent.bottom
                    width: parent.width
                    color: page.primary
                }
            }
            CFDOrderCompleteWidget {
                visible: page.shown.complete
                anchors.fill: parent
                title: page.shown.completeTitle
                total: page.shown.completeTotal
                paid: page.shown.completePaid
                paymentType: page.shown.completePaymentType
                change: page.shown.completeChange
                primary: page.primary
                primaryDark: page.primaryDark
            }
        }
    }
    CustomerFacingDisplaySwipeCardPage {
        anchors.fill: parent
        visible: page.shown.page === "swipeCard"
        theme: page.headerTheme
        primary: page.primary
    }
    // The card payment flow for the order the staff POS handed over.
    CustomerFacingDisplaySecondaryPage {
        anchors.fill: parent
        visible: page.shown.page === "cardPayment"
        controller: page.shown
        theme: page.headerTheme
        primary: page.primary
        primaryDark: page.primaryDark
    }
}
