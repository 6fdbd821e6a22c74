import QtQuick
import Kelth.Controls
import Kelth.Pos

// The gift-certificate page in the page frame: the card order's sidebar and
// its line actions on the left, the certificate kinds filling the rest.
PosMainContent {
    id: page
    objectName: "CardOrderPageCertificate"
    required property CardOrderPageCertificateController controller
    readonly property real wf: DesignScale.widthFactor

    showBackButton: true
    showCustomerAction: false

    Rectangle {
        anchors.fill: parent
        color: "white"
        Row {
            anchors.fill: parent
            CardOrderPageCertificateSidebar {
                id: sidebar
                width: Math.max(340 * page.wf, 280)
                height: parent.height
                controller: page.controller
            }
            CardOrderPageCertificateSidebarActions {
                id: actions
                width: Math.max(110 * page.wf, 96)
                height: parent.height
                onChange: (by) => by > 0 ? page.controller.tapAdd() : page.controller.tapMinus()
                onRemove: page.controller.tapDelete()
            }
            CardOrderPageCertificateCertificates {
                width: parent.width - sidebar.width - actions.width
                height: parent.height
                certificates: page.controller.certificates
                onAdd: (id) => page.controller.tapCertificate(id)
            }
        }
    }
}
