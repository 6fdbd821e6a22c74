import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/order-complete": the order number after a card payment, and "done";
// the kiosk returns to the start by itself 15 seconds after it opened.
Rectangle {
    id: page
    objectName: "OrderCompletePage"
    property OrderCompletePageController controller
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
        Item { width: 1; height: 40 * page.u }
        KelthText {
            objectName: "orderCompleteAllSet"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.orderComplete.allSet")
            color: Theme.primary
            font.pixelSize: 80 * page.u
            font.weight: Font.ExtraBold
        }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(611 * page.u, parent.width - 40 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.orderComplete.ccCompleteTitle")
            color: Theme.textSelection
            font.pixelSize: 40 * page.u
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.orderComplete.orderNumber")
            color: Theme.primary
            font.pixelSize: 45 * page.u
            font.weight: Font.Bold
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 640 * page.u
            height: 400 * page.u
            radius: 30 * page.u
            color: "white"
            border.width: Math.max(1, 2 * page.u)
            border.color: "#E0E0E0"
            Rectangle {
                // The light shadow under the box.
                z: -1
                x: 6 * page.u
                y: 10 * page.u
                width: parent.width
                height: parent.height
                radius: parent.radius
                color: "#1A000000"
            }
            KelthText {
                objectName: "orderCompleteNumber"
                anchors.fill: parent
                anchors.margins: 20 * page.u
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 12
                text: page.controller ? page.controller.orderNumber : ""
                color: Theme.primary
                font.pixelSize: 200 * page.u
                font.weight: Font.Black
            }
        }
        Button {
            objectName: "orderCompleteDone"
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
