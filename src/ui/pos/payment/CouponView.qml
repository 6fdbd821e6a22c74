import QtQuick
import Kelth.Controls
import Kelth.Pos

// The coupon tender: by percentage (left, with the suggestions) or by amount
// (right, with the entry, the keypad and enter); the two tabs are one switch.
Rectangle {
    id: view
    objectName: "couponView"
    required property CouponViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real textSize: DesignScale.readable(20)
    readonly property real gap: 10 * Math.min(wf, hf)
    color: "white"
    border.color: "#DDDDDD"
    clip: true

    component Tab: Rectangle {
        id: tab
        property string label
        property bool selected
        signal tapped()
        width: parent ? parent.width : 0
        height: Math.max(48, 56 * view.hf)
        radius: 4
        color: selected ? Theme.primaryDark : "white"
        border.color: Theme.primaryDark
        KelthText {
            anchors.fill: parent
            anchors.margins: 4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideRight
            text: tab.label
            color: tab.selected ? "white" : "#222222"
            font.pixelSize: view.textSize
            font.weight: Font.DemiBold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tab.tapped()
        }
    }

    TenderViewHeader {
        id: header
        title: I18n.tr("payment.couponPage.couponPayment")
        closeName: "couponClose"
        onClose: view.controller.cancel()
    }
    Row {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: view.gap
        x: view.gap
        width: parent.width - 2 * view.gap
        spacing: view.gap
        Column {
            id: percentColumn
            width: (parent.width - parent.spacing) / 2
            spacing: view.gap
            Tab {
                objectName: "couponByPercentage"
                label: I18n.tr("payment.couponPage.byPercentage")
                selected: !view.controller.byAmount
                onTapped: view.controller.setByAmount(false)
            }
            Grid {
                columns: 2
                spacing: view.gap
                Repeater {
                    model: view.controller.suggestions
                    Button {
                        required property var modelData
                        objectName: "couponSuggestion_" + modelData.value
                        width: (percentColumn.width - view.gap) / 2
                        height: Math.max(48, 64 * view.hf)
                        text: modelData.text
                        fontSize: view.textSize
                        borderRadius: 4
                        onPressed: view.controller._suggestionOnClicked(modelData.value)
                    }
                }
            }
        }
        Column {
            id: amountColumn
            width: (parent.width - parent.spacing) / 2
            spacing: view.gap
            Tab {
                objectName: "couponByAmount"
                label: I18n.tr("payment.couponPage.byAmount")
                selected: view.controller.byAmount
                onTapped: view.controller.setByAmount(true)
            }
            Rectangle {
                width: parent.width
                height: Math.max(44, 52 * view.hf)
                radius: 4
                border.color: Theme.primary
                KelthText {
                    objectName: "couponEntry"
                    anchors.centerIn: parent
                    text: view.controller.entryText
                    font.pixelSize: DesignScale.readable(24)
                    font.weight: Font.DemiBold
                }
            }
            NumberKeyboard {
                objectName: "couponKeypad"
                anchors.horizontalCenter: parent.horizontalCenter
                keyWidth: Math.max(48, amountColumn.width / 3)
                keyHeight: Math.max(44, 320 * view.hf / 4)
                fontSize: DesignScale.readable(28)
                onKeyPress: (key) => view.controller._numberPadOnClicked(key)
            }
            Button {
                objectName: "couponEnter"
                width: parent.width
                height: Math.max(48, 60 * view.hf)
                text: I18n.tr("payment.couponPage.enter")
                fontSize: view.textSize
                bold: true
                borderRadius: 4
                onPressed: view.controller._enterOnClicked()
            }
        }
    }
}
