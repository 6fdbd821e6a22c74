import QtQuick
import Kelth.Controls as KC
import Kelth.Handheld

// The group's invoices as receipt cards on a grey backdrop; a tap on a card
// closes with that invoice, the close icon with none.
Rectangle {
    id: view
    objectName: "allInvoiceView"
    property AllInvoiceViewController controller
    signal done(var value)
    readonly property real wf: KC.DesignScale.widthFactor
    readonly property real hf: KC.DesignScale.heightFactor
    readonly property real ff: KC.DesignScale.fontFactor
    implicitWidth: 720 * wf
    implicitHeight: 1280 * hf
    color: Qt.rgba(0x75 / 255, 0x75 / 255, 0x75 / 255, 0.8)

    KC.KelthIcon {
        objectName: "allInvoiceClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 30 * view.wf
        codePoint: 0xF2BA  // close
        color: "white"
        font.pixelSize: 50 * view.ff
        KC.TapArea { anchors.fill: parent; onClicked: if (view.controller) view.controller.close() }
    }

    KC.DualRingSpinner {
        anchors.centerIn: parent
        width: 120 * view.wf
        height: width
        color: "white"
        visible: !view.controller || !view.controller.loaded
        running: visible
    }

    PageCarouselController { id: cards; count: carousel.count }

    PageCarousel {
        id: carousel
        objectName: "invoiceCards"
        anchors.top: parent.top
        anchors.topMargin: 130 * view.hf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60 * view.hf
        width: parent.width
        viewportFraction: 0.8
        enlargeCenterPage: true
        enlargeFactor: 0.3
        model: view.controller && view.controller.loaded ? view.controller.cards : []
        page: ReceiptCard {
            objectName: "invoiceCard_" + pageIndex
            onTapped: if (view.controller) view.controller.choose(pageIndex)
        }
        controller: cards
    }
}
