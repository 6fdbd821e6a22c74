import QtQuick
import Kelth.Controls as KC
import Kelth.Handheld

// The top of the payment page: the group's invoices as amount blocks in a
// carousel, the page dots, and the action buttons in one scrolling row.
Rectangle {
    id: panel
    objectName: "paymentActionPanel"
    property HandheldPaymentActionPanelController controller
    readonly property bool busy: controller ? controller.guard.busy : false
    readonly property real wf: KC.DesignScale.widthFactor
    readonly property real hf: KC.DesignScale.heightFactor
    readonly property real ff: KC.DesignScale.fontFactor
    color: "#f5f5f5"

    PageCarousel {
        id: invoices
        objectName: "invoiceCarousel"
        anchors.top: parent.top
        width: parent.width
        height: 260 * panel.hf
        controller: panel.controller ? panel.controller.carousel : null
        model: panel.controller ? panel.controller.pages : []
        page: Item {
            property var pageData
            property int pageIndex
            objectName: "invoicePage_" + pageIndex
            PaymentInfoView {
                anchors.fill: parent
                anchors.margins: 24 * panel.wf
                anchors.topMargin: 30 * panel.hf
                cells: parent.pageData || []
            }
        }
    }

    Item {
        id: dots
        anchors.top: invoices.bottom
        width: parent.width
        height: 30 * panel.hf
        Row {
            anchors.centerIn: parent
            spacing: 8 * panel.wf
            visible: panel.controller && panel.controller.showsDots
            Repeater {
                model: panel.controller && panel.controller.showsDots ? panel.controller.pages.length : 0
                delegate: Rectangle {
                    objectName: "invoiceDot_" + index
                    width: 15 * panel.wf
                    height: width
                    radius: width / 2
                    color: KC.Theme.primaryDark
                    opacity: panel.controller && panel.controller.invoiceIndex === index ? 0.9 : 0.4
                }
            }
        }
    }

    ListView {
        id: actions
        objectName: "paymentActions"
        anchors.top: dots.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10 * panel.wf
        orientation: ListView.Horizontal
        spacing: 12 * panel.wf
        clip: true
        model: panel.controller ? panel.controller.actions : []
        delegate: Rectangle {
            objectName: "paymentAction_" + modelData
            width: Math.max(150 * panel.wf, KC.DesignScale.minTapTarget)
            height: actions.height
            radius: 8 * panel.wf
            color: "white"
            border.color: "#dddddd"
            opacity: panel.controller && panel.controller.guard.busy ? 0.6 : 1
            KC.KelthText {
                anchors.fill: parent
                anchors.margins: 6 * panel.wf
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: 12
                text: KC.I18n.tr(modelData)
                color: KC.Theme.primary
                font.bold: true
                font.pixelSize: 24 * panel.ff
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (panel.controller) panel.controller.tap(modelData)
            }
        }
    }
}
