import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/vieworder": the cart. The bottom panel (totals, promotion code, back and
// check-out) shows once the promotion check has answered.
Rectangle {
    id: page
    objectName: "ViewOrderPage"
    property ViewOrderPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    KelthText {
        id: header
        objectName: "viewOrderHeader"
        anchors.top: top.bottom
        anchors.topMargin: 24 * page.u
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: I18n.tr("kiosk.viewOrder.reviewOrder")
        color: Theme.primary
        font.pixelSize: 60 * page.u
        font.weight: Font.Bold
    }
    ViewOrderPageDetailList {
        anchors.top: header.bottom
        anchors.topMargin: 16 * page.u
        anchors.bottom: bottom.visible ? bottom.top : parent.bottom
        width: parent.width
        u: page.u
        controller: page.controller
    }
    ViewOrderPageBottomPart {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
        u: page.u
        screenHeight: page.height
        controller: page.controller
        visible: page.controller ? !page.controller.checking : false
    }
}
