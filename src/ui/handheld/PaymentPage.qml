import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/payment": the app bar with the invoice's number, then the action panel
// under the paid stamp and the payment method view; a spinner until the
// payment state has an order.
Rectangle {
    id: page
    objectName: "PaymentPage"
    property HandheldPaymentController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "paymentBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            MouseArea { anchors.fill: parent; anchors.margins: -30 * page.ff; onClicked: if (page.controller) page.controller.back() }
        }
        KelthText {
            objectName: "paymentTitle"
            anchors.centerIn: parent
            width: parent.width - 300 * page.wf
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: page.controller ? page.controller.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.bold: true
            font.pixelSize: 36 * page.ff
        }
    }

    DualRingSpinner {
        objectName: "paymentSpinner"
        anchors.centerIn: parent
        width: 120 * page.wf
        height: width
        color: Theme.primary
        visible: !page.controller || !page.controller.loaded
        running: visible
    }

    Item {
        id: body
        objectName: "paymentBody"
        visible: page.controller && page.controller.loaded
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Item {
            id: top
            width: parent.width
            height: 400 * page.hf
            Loader {
                anchors.fill: parent
                active: body.visible
                sourceComponent: PaymentActionPanel { controller: page.controller ? page.controller.panel : null }
            }
            Image {
                objectName: "paidStamp"
                anchors.centerIn: parent
                width: 200 * Math.min(page.wf, page.hf)
                height: width
                sourceSize.width: width
                fillMode: Image.PreserveAspectFit
                visible: page.controller && page.controller.paid
                source: "qrc:/assets/images/paid.png"
            }
        }
        Rectangle {
            id: divider
            anchors.top: top.bottom
            width: parent.width
            height: 4 * page.hf
            color: "#bdbdbd"
        }
        Item {
            objectName: "paymentMethodPlace"
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            Loader {
                anchors.fill: parent
                active: body.visible
                sourceComponent: PaymentMethodView { controller: page.controller ? page.controller.methodView : null }
            }
        }
    }
}
