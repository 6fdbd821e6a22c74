import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/signature": the header, the content and, while no on-screen keyboard
// covers the window, the footer.
Rectangle {
    id: page
    objectName: "SignaturePage"
    property TabletSignatureController controller
    color: "white"

    Binding {
        target: page.controller ? page.controller.keyboard : null
        property: "shown"
        value: Qt.inputMethod.visible
        when: !!page.controller
    }

    SecondarySimpleHeader { id: header; title: I18n.tr("kiosk.signature.title") }

    SignaturePageContent {
        anchors.top: header.bottom
        anchors.bottom: footerSlot.top
        width: parent.width
        controller: page.controller
    }
    Loader {
        id: footerSlot
        anchors.bottom: parent.bottom
        width: parent.width
        height: active ? 190 * Math.min(DesignScale.widthFactor, DesignScale.heightFactor) : 0
        active: !!page.controller && page.controller.footerVisible
        sourceComponent: SignaturePageFooter { controller: page.controller }
    }
}
