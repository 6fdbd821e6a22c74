import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The total, "sign here", the pad with its signing line and clear icon,
// and the agreement.
Item {
    id: content
    property TabletSignatureController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.top: parent.top
        anchors.topMargin: 40 * content.u
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        spacing: 28 * content.u

        KelthText {
            objectName: "signatureTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: content.controller ? content.controller.totalText : ""
            color: "#222222"
            font.pixelSize: 60 * content.ff
            font.weight: Font.Bold
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.signature.signHere")
            color: Theme.primary
            font.pixelSize: 44 * content.ff
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 600 * DesignScale.widthFactor
            height: 360 * DesignScale.heightFactor
            SignaturePad {
                objectName: "signaturePad"
                anchors.fill: parent
                strokes: content.controller ? content.controller.strokes : null
            }
            Rectangle {
                objectName: "signatureLine"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 40 * content.u
                width: parent.width
                height: 2
                color: "#9E9E9E"
            }
            KelthText {
                objectName: "signatureClear"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 56 * content.u
                text: "\u2715"
                color: "#9E9E9E"
                font.pixelSize: 48 * content.ff
                TapArea { onClicked: if (content.controller) content.controller.clear() }
            }
        }
        KelthText {
            objectName: "signatureAgreement"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 200 * content.u, 1400 * content.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.signature.agreement")
            color: "#757575"
            font.pixelSize: 30 * content.ff
        }
    }
}
