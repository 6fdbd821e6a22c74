import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The pay-at-counter notice: the order number (when the order has one), the
// counter text and the counting OK button; its opener closes it.
Rectangle {
    id: card
    objectName: "Cash"
    signal done(var value)
    property TabletCashNotice notice: null
    readonly property var countdown: notice ? notice.countdown : null
    readonly property string orderNumber: notice ? notice.orderNumber : ""
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 900 * u
    implicitHeight: body.implicitHeight + 2 * 48 * u
    radius: 24 * u
    color: "white"

    Column {
        id: body
        anchors.centerIn: parent
        width: parent.width - 96 * card.u
        spacing: 32 * card.u
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 62382
            color: Theme.primary
            font.pixelSize: 140 * card.u
        }
        KelthText {
            objectName: "cashOrderNumber"
            visible: card.orderNumber.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.payment.order") + card.orderNumber
            color: Theme.primaryDark
            font.pixelSize: 48 * card.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "cashPayText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.payment.cashPay")
            color: "#222222"
            font.pixelSize: 40 * card.u
        }
        Button {
            objectName: "cashOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * card.u
            height: 110 * card.u
            text: card.countdown ? card.countdown.label : ""
            fontSize: 40 * card.u
            bold: true
            backgroundColor: Theme.primaryDark
            borderColor: Theme.primaryDark
            onPressed: if (card.countdown) card.countdown.tap()
        }
    }
}
