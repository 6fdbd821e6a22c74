import QtQuick
import Kelth.Controls
import Kelth.Pos

// The amount entry of the card-order payment page: total, balance, the
// amount tendered, quick cash beside the keypad, and "Pay Cash". It holds
// nothing: every key and tap goes to the page.
Column {
    id: entry
    objectName: "cardAmountEntry"
    property string totalText
    property string balanceText
    property string tenderedText
    property var quickCash: []
    signal key(string text)
    signal backspace()
    signal quickCashChosen(real amount)
    signal payCash()
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    width: Math.max(400 * wf, 340)
    spacing: 8 * hf

    LeftRightText {
        width: entry.width
        leftText: I18n.tr("total")
        rightText: entry.totalText
        fontSize: DesignScale.readable(24)
    }
    LeftRightText {
        width: entry.width
        leftText: I18n.tr("balance")
        rightText: entry.balanceText
        fontSize: DesignScale.readable(16)
        weight: Font.DemiBold
    }
    Row {
        width: entry.width
        height: Math.max(label.implicitHeight, amount.implicitHeight) + 12 * entry.hf
        Rectangle {
            width: label.implicitWidth + 48 * entry.wf
            height: parent.height
            radius: 4
            color: Theme.primary
            KelthText {
                id: label
                anchors.centerIn: parent
                text: I18n.tr("amountTendered")
                color: ControlRules.inkOn(Theme.primary, "white")
                font.pixelSize: DesignScale.readable(16)
            }
        }
        Rectangle {
            width: parent.width - parent.children[0].width
            height: parent.height
            radius: 4
            border.width: 1
            border.color: Theme.primary
            KelthText {
                id: amount
                objectName: "cardTenderedAmount"
                anchors.centerIn: parent
                width: parent.width - 8
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: entry.tenderedText
                color: Theme.primaryDark
                font.pixelSize: DesignScale.readable(24)
            }
        }
    }
    Row {
        width: entry.width
        spacing: 16 * entry.wf
        PaymentQuickCashWidget {
            id: quick
            topPadding: 4 * entry.hf
            amounts: entry.quickCash
            onChosen: (value) => entry.quickCashChosen(value)
        }
        Keypad {
            objectName: "cardAmountKeypad"
            readonly property real room: entry.width - quick.width - 16 * entry.wf
            cellHeight: Math.max(64 * entry.hf, 48)
            aspectRatio: (room - 2 * spacing) / 3 / cellHeight
            fontSize: DesignScale.readable(28)
            onKey: (text) => entry.key(text)
            onBackspace: entry.backspace()
        }
    }
    Button {
        objectName: "cardPayCash"
        width: entry.width
        height: Math.max(60 * entry.hf, 52)
        text: I18n.tr("payCash")
        fontSize: DesignScale.readable(28)
        borderRadius: 4
        onPressed: entry.payCash()
    }
}
