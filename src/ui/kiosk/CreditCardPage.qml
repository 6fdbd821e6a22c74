import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/creditcard": the total with the card surcharge, the card terminal, and
// the progress ring while a charge runs, else "back" and "try again".
Rectangle {
    id: page
    objectName: "CreditCardPage"
    property CreditCardPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool processing: controller ? controller.processing : true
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
        Item { width: 1; height: 50 * page.u }
        Item {
            width: parent.width
            height: totalBox.height * totalBox.scale
            TopTotalView {
                id: totalBox
                objectName: "cardTotal"
                anchors.centerIn: parent
                scale: Math.min(1, page.u / DesignScale.widthFactor)
                total: page.controller ? page.controller.total : 0
            }
        }
        Item { width: 1; height: 30 * page.u }
        KelthText {
            objectName: "cardTestMode"
            visible: page.controller ? page.controller.testMode : false
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.testMode")
            color: Theme.error
            font.pixelSize: 32 * page.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "cardTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.processingTitle")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
            font.weight: Font.DemiBold
        }
        Item { width: 1; height: 20 * page.u }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(570 * page.u, Math.max(0, parent.height - y - 300 * page.u))
            height: width
            source: "qrc:/assets/images/ccMachine.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 400
        }
        Item { width: 1; height: 30 * page.u }
        Item {
            width: parent.width
            height: 100 * page.u
            KioskProgressRing {
                objectName: "cardProgress"
                anchors.centerIn: parent
                width: 90 * page.u
                height: 90 * page.u
                visible: page.processing
            }
            Row {
                anchors.centerIn: parent
                spacing: 60 * page.u
                visible: !page.processing
                Button {
                    objectName: "cardBack"
                    width: 284 * page.u
                    height: 80 * page.u
                    text: I18n.tr("back")
                    fontSize: 34 * page.u
                    textColor: "black"
                    backgroundColor: "white"
                    borderColor: "black"
                    onPressed: if (page.controller) page.controller.backClick()
                }
                Button {
                    objectName: "cardTryAgain"
                    width: 284 * page.u
                    height: 80 * page.u
                    text: I18n.tr("kiosk.creditCard.tryAgain")
                    fontSize: 34 * page.u
                    bold: true
                    backgroundColor: Theme.primaryDark
                    borderColor: Theme.primaryDark
                    onPressed: if (page.controller) page.controller.tryAgainClick()
                }
            }
        }
        Item { width: 1; height: 40 * page.u }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
