import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/payment": the total, the branch's adjustment, the counter and card
// choices side by side and cancel back to the cart.
Rectangle {
    id: page
    objectName: "PaymentPage"
    property TabletPaymentController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool adjusted: controller ? controller.showAdjustment : false
    color: "white"
    // The system back is refused; cancel is the way back.
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = !page.controller || !page.controller.back() }

    component Choice: Item {
        id: choice
        property int glyph
        property string label
        property string amount
        property bool accepted: true
        signal clicked()
        width: 440 * page.u
        height: column.implicitHeight
        Column {
            id: column
            width: parent.width
            spacing: 20 * page.u
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 380 * page.u
                height: width
                radius: width / 2
                color: choice.accepted ? "white" : Qt.rgba(0.5, 0.5, 0.5, 0.5)
                border.width: Math.max(1, 4 * page.u)
                border.color: choice.accepted ? Theme.primary : "#9E9E9E"
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: choice.glyph
                    color: choice.accepted ? Theme.primary : "#616161"
                    font.pixelSize: 180 * page.u
                }
            }
            KelthText {
                objectName: choice.objectName + "Amount"
                visible: page.adjusted
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: choice.amount
                color: "#222222"
                font.pixelSize: 44 * page.u
                font.weight: Font.Bold
            }
            KelthText {
                objectName: choice.objectName + "Label"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: I18n.tr(choice.label)
                color: choice.accepted ? Theme.primary : "#757575"
                font.pixelSize: 40 * page.u
                font.weight: Font.Bold
            }
        }
        MouseArea {
            anchors.fill: column
            enabled: choice.accepted
            onClicked: choice.clicked()
        }
    }

    Column {
        id: top
        anchors.top: parent.top
        anchors.topMargin: 60 * page.u
        width: parent.width
        spacing: 24 * page.u
        KelthText {
            objectName: "paymentTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.controller ? page.controller.totalText : ""
            color: "#222222"
            font.pixelSize: 56 * page.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "paymentType"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.payment.paymentType")
            color: Theme.primary
            font.pixelSize: 44 * page.u
        }
        KelthText {
            objectName: "paymentAdjustment"
            visible: page.adjusted
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.controller ? page.controller.adjustmentText : ""
            color: "#616161"
            font.pixelSize: 36 * page.u
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        anchors.topMargin: (page.adjusted ? 50 : 110) * page.u
        spacing: 160 * page.u
        Choice {
            objectName: "paymentCash"
            glyph: 62382
            label: "kiosk.payment.cash"
            amount: page.controller ? page.controller.cashAmount : ""
            accepted: page.controller ? page.controller.acceptCash : false
            onClicked: page.controller.cashPaymentClick()
        }
        Choice {
            objectName: "paymentCard"
            glyph: 62383
            label: "kiosk.payment.creditCard"
            amount: page.controller ? page.controller.cardAmount : ""
            accepted: page.controller ? page.controller.acceptCard : false
            onClicked: page.controller.creditCardClick()
        }
    }

    Button {
        objectName: "paymentCancel"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 40 * page.u
        width: 300 * page.u
        height: 96 * page.u
        text: I18n.tr("kiosk.payment.cancelBtn")
        fontSize: 36 * page.u
        textColor: "black"
        backgroundColor: "white"
        borderColor: "black"
        onPressed: if (page.controller) page.controller.cancelClick()
    }
}
