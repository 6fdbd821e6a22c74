import QtQuick
import Kelth.Controls
import Kelth.Tablet

// Done, at the right.
Rectangle {
    id: footer
    property TabletSignatureController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    width: parent ? parent.width : 0
    height: 190 * u
    color: "white"
    Rectangle { width: parent.width; height: 2; color: "#DDDDDD" }

    Button {
        objectName: "signatureDone"
        anchors.right: parent.right
        anchors.rightMargin: 60 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 420 * footer.u
        height: Math.max(120 * footer.u, DesignScale.minTapTarget)
        text: I18n.tr("kiosk.signature.done")
        fontSize: 42 * DesignScale.fontFactor
        bold: true
        borderRadius: 16 * footer.u
        backgroundColor: Theme.primary
        textColor: "white"
        onPressed: if (footer.controller) footer.controller.doneTapped()
    }
}
