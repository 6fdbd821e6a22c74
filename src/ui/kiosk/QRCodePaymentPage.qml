import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/qrcodePay": the total, how to pay by scanning and the way back. The scan
// input lies off stage; it takes the focus when the page opens so that a
// scanner's keystrokes land there, and nothing reads them.
Rectangle {
    id: page
    objectName: "QRCodePaymentPage"
    property QRCodePaymentController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    color: "white"
    // The route stack gives the page the focus: the scan input takes it on.
    onActiveFocusChanged: if (activeFocus) scan.takeFocus()

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    NewOrderButton {
        id: newOrder
        anchors.top: top.bottom
        width: parent.width
    }
    Column {
        anchors.top: newOrder.bottom
        anchors.bottom: bottom.top
        width: parent.width
        Item { width: 1; height: 50 * page.u }
        // On a screen shorter than the portrait design the box shrinks with the page.
        Item {
            width: parent.width
            height: totalBox.height * totalBox.scale
            TopTotalView {
                id: totalBox
                anchors.centerIn: parent
                scale: Math.min(1, page.u / DesignScale.widthFactor)
                total: page.controller ? page.controller.total : 0
            }
        }
        Item { width: 1; height: 36 * page.u }
        KelthText {
            objectName: "qrTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.qrCodePay.title")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
            font.weight: Font.DemiBold
        }
        Item { width: 1; height: 36 * page.u }
        KelthText {
            objectName: "qrHelp"
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("kiosk.qrCodePay.help")
            color: Theme.primary
            font.pixelSize: Math.max(20 * page.u, 14)
            font.underline: true
            MouseArea {
                anchors.fill: parent
                anchors.margins: -Math.max(24 * page.u, 16)
                onClicked: if (page.controller) page.controller.helpClick()
            }
        }
        Item { width: 1; height: 15 * page.u }
        Item {
            width: parent.width
            height: Math.max(0, Math.min(600 * page.u, parent.height - y - 330 * page.u))
            AnimatedImage {
                objectName: "qrAnimation"
                anchors.right: parent.right
                anchors.rightMargin: 60 * page.u
                width: 400 * page.u
                height: parent.height
                source: "qrc:/assets/images/qrcPayment.gif"
                fillMode: Image.PreserveAspectFit
            }
        }
        Item { width: 1; height: 70 * page.u }
        Rectangle {
            objectName: "qrBack"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 284 * page.u
            height: 80 * page.u
            radius: 16 * page.u
            color: "white"
            border.width: 1
            border.color: "black"
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 20 * page.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("back")
                font.pixelSize: 36 * page.u
            }
            TapArea {
                onClicked: if (page.controller) page.controller.backClick()
            }
        }
        Item { width: 1; height: 80 * page.u }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
    NoKeyboardEditableTextFocusNode {
        id: scan
        objectName: "qrScanFocus"
        Component.onCompleted: scan.takeFocus()
    }
}
