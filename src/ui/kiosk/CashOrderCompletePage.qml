import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/cash-complete": the total to pay at the counter (less the cash
// discount), the notice, the order number over the slip picture, "done".
Rectangle {
    id: page
    objectName: "CashOrderCompletePage"
    property CashOrderCompletePageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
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
        spacing: 30 * page.u
        Item { width: 1; height: 30 * page.u }
        Item {
            width: parent.width
            height: totalBox.height * totalBox.scale
            TopTotalView {
                id: totalBox
                objectName: "cashCompleteTotal"
                anchors.centerIn: parent
                scale: Math.min(1, page.u / DesignScale.widthFactor)
                total: page.controller ? page.controller.total : 0
            }
        }
        KelthText {
            objectName: "cashCompleteWarning"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(820 * page.u, parent.width - 40 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.cashComplete.completeWarning")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
        }
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 624 * page.u
            height: 524 * page.u
            Image {
                anchors.fill: parent
                source: "qrc:/assets/images/slipNumber.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 624
            }
            Rectangle {
                anchors.centerIn: parent
                width: 280 * page.u
                height: 160 * page.u
                color: "white"
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 10 * page.u
                    KelthText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        text: I18n.tr("kiosk.cashComplete.orderNumber")
                        color: Theme.primary
                        font.pixelSize: 25 * page.u
                        font.weight: Font.Bold
                    }
                    KelthText {
                        objectName: "cashCompleteNumber"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: page.controller ? page.controller.orderNumber : ""
                        color: Theme.secondary
                        font.pixelSize: 90 * page.u
                        font.weight: Font.Black
                    }
                }
            }
        }
        Button {
            objectName: "cashCompleteDone"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 284 * page.u
            height: 80 * page.u
            text: I18n.tr("done")
            fontSize: 34 * page.u
            bold: true
            onPressed: if (page.controller) page.controller.doneClick()
        }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
