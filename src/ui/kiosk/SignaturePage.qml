import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/signature": the total, the pad with its clear button and signing line,
// the agreement, and confirm (the progress ring while it runs).
Rectangle {
    id: page
    objectName: "SignaturePage"
    property SignaturePageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool processing: controller ? controller.processing : false
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    Column {
        anchors.top: top.bottom
        anchors.bottom: bottom.top
        width: parent.width
        Item { width: 1; height: 40 * page.u }
        Item {
            width: parent.width
            height: totalBox.height * totalBox.scale
            TopTotalView {
                id: totalBox
                objectName: "signatureTotal"
                anchors.centerIn: parent
                scale: Math.min(1, page.u / DesignScale.widthFactor)
                total: page.controller ? page.controller.total : 0
            }
        }
        Item { width: 1; height: 30 * page.u }
        KelthText {
            objectName: "signatureTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.signature.pleaseSign")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
            font.weight: Font.DemiBold
        }
        Item { width: 1; height: 20 * page.u }
        Item {
            id: area
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(1000 * page.u, parent.width)
            height: 500 * page.u
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 800 * page.u
                height: parent.height
                color: "#EEEEEE"
                SignaturePad {
                    id: pad
                    objectName: "signaturePad"
                    anchors.fill: parent
                    strokes: page.controller ? page.controller.strokes : null
                }
            }
            Rectangle {
                objectName: "signatureLine"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 70 * page.u
                x: 40 * page.u
                width: parent.width - 80 * page.u
                height: 5 * page.u
                color: "#424242"
            }
            Rectangle {
                objectName: "signatureClear"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.leftMargin: 100 * page.u
                anchors.bottomMargin: 90 * page.u
                width: 72 * page.u
                height: 72 * page.u
                radius: width / 2
                color: "white"
                border.color: "#9E9E9E"
                border.width: 2
                KelthText {
                    anchors.centerIn: parent
                    text: "\u2715"
                    color: "#424242"
                    font.pixelSize: 36 * page.u
                }
                TapArea {
                    onClicked: if (page.controller) page.controller.clearClick()
                }
            }
        }
        Item { width: 1; height: 20 * page.u }
        KelthText {
            objectName: "signatureAgreement"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(1000 * page.u, parent.width - 40 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.signature.agreement")
            font.pixelSize: Math.max(18 * page.u, 12)
            font.weight: Font.Bold
        }
        Item { width: 1; height: 30 * page.u }
        Item {
            width: parent.width
            height: 90 * page.u
            KioskProgressRing {
                objectName: "signatureProgress"
                anchors.centerIn: parent
                width: 80 * page.u
                height: 80 * page.u
                visible: page.processing
            }
            Button {
                objectName: "signatureConfirm"
                anchors.centerIn: parent
                visible: !page.processing
                width: 543 * page.u
                height: 80 * page.u
                text: I18n.tr("kiosk.signature.confirmPay")
                fontSize: 34 * page.u
                bold: true
                backgroundColor: Theme.secondary
                borderColor: Theme.secondary
                onPressed: if (page.controller) page.controller.confirmClick()
            }
        }
        Item { width: 1; height: page.height * 0.07 }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
