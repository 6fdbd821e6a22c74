import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "Input Promo Code": the control's field (kept between openings), cancel,
// and apply or remove by the control's state. The control closes it once
// its request answered.
Rectangle {
    id: card
    objectName: "ViewOrderPagePromoCodeDialog"
    signal done(var value)
    property TabletViewOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool applied: controller ? controller.promoApplied : false
    implicitWidth: 1000 * u
    implicitHeight: column.implicitHeight + 100 * u
    radius: 24 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 100 * card.u
        spacing: 40 * card.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("Input Promo Code")
            font.bold: true
            font.pixelSize: 44 * DesignScale.fontFactor
        }
        Rectangle {
            width: parent.width
            height: 120 * card.u
            radius: 12 * card.u
            border.width: Math.max(1, 2 * card.u)
            border.color: Theme.primary
            TextInput {
                id: field
                objectName: "promoCodeField"
                anchors.fill: parent
                anchors.margins: 16 * card.u
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: Math.max(12, 44 * DesignScale.fontFactor)
                inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeyDone
                clip: true
                text: card.controller ? card.controller.promoCode : ""
                onTextEdited: if (card.controller) card.controller.promoCode = text
                focus: true
                Component.onCompleted: forceActiveFocus()
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40 * card.u
            Button {
                objectName: "promoCodeCancel"
                width: 360 * card.u
                height: 110 * card.u
                text: I18n.tr("kiosk.viewOrder.cancelBtn")
                textColor: Theme.primary
                backgroundColor: "white"
                fontSize: 38 * DesignScale.fontFactor
                onPressed: card.done(false)
            }
            Button {
                objectName: "promoCodeAction"
                width: 360 * card.u
                height: 110 * card.u
                enabled: !(card.controller && card.controller.promoGuard.busy)
                text: I18n.tr(card.applied ? "kiosk.viewOrder.remove" : "kiosk.viewOrder.apply")
                fontSize: 38 * DesignScale.fontFactor
                bold: true
                onPressed: card.controller.promoAction()
            }
        }
    }
}
