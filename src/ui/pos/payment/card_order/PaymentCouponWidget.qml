import QtQuick
import Kelth.Controls
import Kelth.Pos

// The coupon entry of the card-order payment page: by percentage or by
// amount, from the suggestions or the keypad; its controller keeps the entry.
Column {
    id: couponView
    objectName: "cardCouponEntry"
    required property CardCouponEntry entry
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real half: (width - 16 * wf) / 2

    width: Math.max(600 * wf, 480)
    spacing: 12 * hf

    KelthText {
        width: couponView.width
        horizontalAlignment: Text.AlignHCenter
        text: I18n.tr("payment.couponPage.couponPayment")
        color: Theme.primaryDark
        font.pixelSize: DesignScale.readable(28)
        bottomPadding: 8 * couponView.hf
    }
    IndividualToggleButtons {
        objectName: "cardCouponModes"
        anchors.horizontalCenter: parent.horizontalCenter
        labels: [I18n.tr("payment.couponPage.byPercentage"), I18n.tr("payment.couponPage.byAmount")]
        selectedIndex: couponView.entry.isPercentage ? 0 : 1
        buttonWidth: couponView.width / 2 - 4
        buttonHeight: Math.max(40 * couponView.hf, 44)
        buttonRadius: 4
        fontSize: DesignScale.readable(18)
        onPressed: (index) => couponView.entry.setPercentage(index === 0)
    }
    Row {
        spacing: 16 * couponView.wf
        Grid {
            id: suggestions
            columns: 2
            spacing: 8 * couponView.wf
            readonly property real cellWidth: (couponView.half - spacing) / 2
            Repeater {
                model: couponView.entry.suggestions
                Rectangle {
                    required property var modelData
                    objectName: "cardCouponSuggestion_" + modelData.value
                    width: suggestions.cellWidth
                    height: Math.max(width / 2.5, 48)
                    radius: 4
                    color: tap.pressed ? Theme.primary : Theme.primaryLight
                    border.width: 1
                    border.color: Theme.primary
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 8
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: modelData.label
                        font.pixelSize: DesignScale.readable(20)
                    }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: couponView.entry.suggest(modelData.value)
                    }
                }
            }
        }
        Column {
            width: couponView.half
            spacing: 8 * couponView.hf
            Rectangle {
                width: parent.width
                height: Math.max(60 * couponView.hf, 48)
                radius: 4
                border.width: 1
                border.color: Theme.primary
                KelthText {
                    objectName: "cardCouponValue"
                    anchors.centerIn: parent
                    text: couponView.entry.entryText
                    color: Theme.primaryDark
                    font.pixelSize: DesignScale.readable(18)
                }
            }
            Keypad {
                objectName: "cardCouponKeypad"
                cellHeight: (parent.width - 2 * spacing) / 3 / aspectRatio
                aspectRatio: 1.3
                fontSize: DesignScale.readable(24)
                onKey: (text) => couponView.entry.key(text)
                onBackspace: couponView.entry.backspace()
            }
            Button {
                objectName: "cardCouponEnter"
                width: parent.width
                height: Math.max(60 * couponView.hf, 52)
                text: I18n.tr("payment.couponPage.enter")
                fontSize: DesignScale.readable(24)
                borderRadius: 4
                onPressed: couponView.entry.enter()
            }
        }
    }
}
