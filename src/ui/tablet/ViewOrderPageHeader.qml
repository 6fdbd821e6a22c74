import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The cart's app bar: the close glyph, then the title (self order) or the
// two segments with their counts.
Rectangle {
    id: bar
    objectName: "ViewOrderPageHeader"
    property TabletViewOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    height: 170 * DesignScale.heightFactor
    color: Theme.primary

    KelthIcon {
        objectName: "viewOrderClose"
        anchors.left: parent.left
        anchors.leftMargin: 50 * DesignScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF2BA  // close
        color: "white"
        font.pixelSize: 70 * DesignScale.fontFactor
        TapArea { reach: 20 * bar.u; onClicked: bar.controller.closeClick() }
    }

    Row {
        objectName: "viewOrderTitle"
        visible: !!bar.controller && bar.controller.selfOrder
        anchors.centerIn: parent
        spacing: 20 * bar.u
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/assets/icons/cloche.svg"
            sourceSize.width: 80 * bar.u
            sourceSize.height: 80 * bar.u
            width: 80 * bar.u
            height: 80 * bar.u
        }
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("kiosk.viewOrder.title")
            color: "white"
            font.bold: true
            font.pixelSize: 50 * DesignScale.fontFactor
        }
    }

    ViewOrderPageHeaderSegmentedButton {
        visible: !!bar.controller && !bar.controller.selfOrder
        anchors.centerIn: parent
        segment: bar.controller ? bar.controller.segment : "cart"
        cartCount: bar.controller ? bar.controller.cartCount : 0
        orderCount: bar.controller ? bar.controller.orderCount : 0
        onChosen: (value) => bar.controller.setSegment(value)
    }
}
