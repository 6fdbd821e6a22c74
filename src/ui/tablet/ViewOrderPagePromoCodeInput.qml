import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The promotion code's text button; the code itself does not show here.
Item {
    id: input
    objectName: "ViewOrderPagePromoCodeInput"
    property TabletViewOrderController controller
    implicitWidth: label.implicitWidth + 40 * DesignScale.widthFactor
    implicitHeight: Math.max(110 * DesignScale.heightFactor, label.implicitHeight)
    width: implicitWidth
    height: implicitHeight

    KelthText {
        id: label
        objectName: "viewOrderPromoCode"
        anchors.verticalCenter: parent.verticalCenter
        text: I18n.tr("kiosk.viewOrder.promoCode")
        color: Theme.primary
        font.bold: true
        font.underline: true
        font.pixelSize: 40 * DesignScale.fontFactor
    }
    TapArea { onClicked: input.controller.promoCodeClick() }
}
