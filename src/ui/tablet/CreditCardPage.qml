import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/creditcard": "Select Tip" over the content and, only while no on-screen
// keyboard covers the window, the footer laid over its bottom.
Rectangle {
    id: page
    objectName: "CreditCardPage"
    property TabletCreditCardController controller
    color: "white"

    Binding {
        target: page.controller ? page.controller.keyboard : null
        property: "shown"
        value: Qt.inputMethod.visible
        when: !!page.controller
    }

    SecondarySimpleHeader { id: header; title: I18n.tr("Select Tip") }

    Rectangle {
        anchors.top: header.bottom
        width: parent.width
        height: parent.height - header.height
        color: "white"
        CreditCardPageContent {
            anchors.fill: parent
            controller: page.controller
        }
        Loader {
            objectName: "creditCardFooterSlot"
            anchors.bottom: parent.bottom
            width: parent.width
            active: !!page.controller && page.controller.footerVisible
            sourceComponent: CreditCardPageFooter {
                controller: page.controller ? page.controller.footer : null
            }
        }
    }
}
