import QtQuick
import Kelth.Controls
import Kelth.Display

// The signature step: the approved total, the pad that grows in, its clear
// cross, the agreement and "Done".
Item {
    id: content
    objectName: "CustomerFacingDisplaySignatureContent"
    property CustomerFacingDisplaySecondaryController flow: null
    property color primary: Theme.primary
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.top: parent.top
        anchors.topMargin: 30 * content.u
        width: parent.width
        spacing: 18 * content.u
        KelthText {
            objectName: "signatureTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.total", {args: content.flow ? content.flow.signatureTotalText : ""})
            color: "black"
            font.bold: true
            font.pixelSize: 44 * content.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("customerDisplay.signHere")
            color: "#4A4A4A"
            font.pixelSize: 30 * content.ff
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 900 * content.u
            height: 300 * content.u
            Rectangle {
                id: ground
                anchors.fill: parent
                color: "#F2F2F2"
                scale: 0
                SequentialAnimation on scale {
                    running: true
                    PauseAnimation { duration: 300 }
                    NumberAnimation { to: 1; duration: 300; easing.type: Easing.OutElastic }
                }
                SignaturePad {
                    objectName: "signaturePad"
                    anchors.fill: parent
                    strokes: content.flow ? content.flow.strokes : null
                }
            }
            KelthIcon {
                objectName: "signatureClear"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 8 * content.u
                codePoint: 0xF2BA
                color: "#4A4A4A"
                font.pixelSize: 40 * content.ff
                TapArea { reach: 10; onClicked: content.flow.clearPad() }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2
                color: "black"
            }
        }
        KelthText {
            width: 900 * content.u
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("customerDisplay.agreement")
            color: "#9E9E9E"
            font.pixelSize: 24 * content.ff
        }
    }
    Button {
        objectName: "signatureDone"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 40 * content.u
        width: 360 * content.u
        height: Math.max(DesignScale.minTapTarget, 100 * content.u)
        text: I18n.tr("customerDisplay.done")
        fontSize: 32 * content.ff
        backgroundColor: content.primary
        borderColor: content.primary
        onPressed: content.flow.done()
    }
}
