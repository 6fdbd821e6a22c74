import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/payment": how the guest pays. The adjustment line and the tiles show
// once the adjustment was worked out.
Rectangle {
    id: page
    objectName: "PaymentPage"
    property KioskPaymentPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool ready: controller ? controller.ready : false
    color: "white"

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
        id: head
        anchors.top: newOrder.bottom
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
        Item { width: 1; height: 98 * page.u }
        KelthText {
            objectName: "paymentWouldLike"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.payment.wouldLike")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
            font.weight: Font.DemiBold
        }
        PaymentPageDiscountCharge {
            width: parent.width
            u: page.u
            visible: page.controller ? page.controller.showAdjustment : false
            label: page.controller ? page.controller.adjustmentLabel : ""
            amount: page.controller ? page.controller.adjustmentAmount : ""
        }
        Item { width: 1; height: 50 * page.u }
    }
    Item {
        id: area
        anchors.top: head.bottom
        anchors.bottom: foot.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.controller && page.controller.acceptCash ? 700 * page.u : parent.width
        PaymentPageSelections {
            anchors.centerIn: parent
            width: parent.width
            maxHeight: area.height
            u: page.u
            controller: page.controller
            visible: page.ready
        }
    }
    Column {
        id: foot
        anchors.bottom: bottom.top
        width: parent.width
        Item { width: 1; height: 10 * page.u }
        Rectangle {
            objectName: "paymentBack"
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
        Item { width: 1; height: 120 * page.u }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
