import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Display

// The signature step: the total, the pad that springs open, the clear icon
// and the agreement.
Flickable {
    id: signature
    objectName: "SecondaryScreenSignature"
    required property SecondaryScreenCreditCardController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    contentHeight: column.implicitHeight + 40 * u
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: false

    Column {
        id: column
        y: 20 * signature.u
        width: parent.width
        spacing: 12 * signature.u
        KelthText {
            objectName: "signatureTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.total", {args: signature.controller.totalText})
            color: "#4A4A4A"
            font.bold: true
            font.pixelSize: 36 * signature.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.signature.signHere")
            color: "#4A4A4A"
            font.pixelSize: 26 * signature.ff
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: (1280 - 600) * signature.u
            height: 360 * signature.u
            SignaturePad {
                id: pad
                objectName: "signaturePad"
                anchors.fill: parent
                strokes: signature.controller.strokes
                scale: 0
                SequentialAnimation on scale {
                    running: true
                    PauseAnimation { duration: 500 }
                    NumberAnimation { to: 1; duration: 500; easing.type: Easing.OutElastic }
                }
            }
            KelthIcon {
                objectName: "signatureClear"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6 * signature.u
                codePoint: 0xF2BA
                color: "#9E9E9E"
                font.pixelSize: 36 * signature.ff
                MouseArea { anchors.fill: parent; anchors.margins: -10; onClicked: signature.controller.clearPad() }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2
                color: "#9E9E9E"
            }
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.signature.agreement")
            color: "#9E9E9E"
            font.pixelSize: 18 * signature.ff
        }
    }
}
