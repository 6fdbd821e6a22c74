import QtQuick
import Kelth.Controls
import Kelth.Display

// Done on the right.
Item {
    id: footer
    objectName: "SecondaryScreenSignatureFooter"
    required property SecondaryScreenCreditCardController controller
    readonly property real u: DesignScale.widthFactor
    Button {
        objectName: "signatureDone"
        anchors.right: parent.right
        anchors.rightMargin: 100 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 260 * footer.u
        height: 80 * footer.u
        text: I18n.tr("kiosk.signature.done")
        fontSize: 32 * DesignScale.fontFactor
        backgroundColor: footer.controller.primary
        borderColor: footer.controller.primary
        borderRadius: 10 * footer.u
        onPressed: footer.controller.doneTap()
    }
}
