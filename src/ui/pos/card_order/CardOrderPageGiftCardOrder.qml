import QtQuick
import Kelth.Controls
import Kelth.Pos

// The gift-card sale: column headers, the card lines with the add-card
// button after them, and the total with the pay button. The card-number
// popup opens once the tab is drawn.
Item {
    id: tab
    objectName: "CardOrderPageGiftCardOrder"
    required property CardOrderPageGiftCardOrderController controller
    readonly property real sf: DesignScale.fontFactor
    readonly property real listWidth: Math.min(width - 96 * sf, 1600 * sf)

    Component.onCompleted: controller.shown()

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 24 * tab.sf
        width: tab.listWidth
        spacing: 12 * tab.sf
        Row {
            width: parent.width
            height: 40 * tab.sf
            KelthText {
                width: parent.width * 0.3
                text: I18n.tr("cardOrderPage.cardNumber")
                font.pixelSize: Math.max(14, 20 * tab.sf)
                color: "#555555"
                elide: Text.ElideRight
            }
            KelthText {
                width: parent.width * 0.2
                horizontalAlignment: Text.AlignRight
                rightPadding: 16 * tab.sf
                text: I18n.tr("cardOrderPage.balance")
                font.pixelSize: Math.max(14, 20 * tab.sf)
                color: "#555555"
                elide: Text.ElideRight
            }
            KelthText {
                width: parent.width * 0.28
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr("cardOrderPage.addValue")
                font.pixelSize: Math.max(14, 20 * tab.sf)
                color: "#555555"
                elide: Text.ElideRight
            }
            KelthText {
                width: parent.width * 0.12
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr("cardOrderPage.history")
                font.pixelSize: Math.max(14, 20 * tab.sf)
                color: "#555555"
                elide: Text.ElideRight
            }
        }
        Rectangle {
            width: parent.width
            height: tab.height - 260 * tab.sf
            border.color: "#CCCCCC"
            radius: 4
            Flickable {
                id: list
                objectName: "giftCardLines"
                anchors.fill: parent
                anchors.margins: 8 * tab.sf
                clip: true
                contentHeight: lines.implicitHeight
                Column {
                    id: lines
                    width: list.width
                    spacing: 8 * tab.sf
                    Repeater {
                        model: tab.controller.lines
                        CardOrderPageGiftCardItem {
                            required property var modelData
                            required property int index
                            objectName: "giftCardLine_" + index
                            width: lines.width
                            line: modelData
                            onReload: tab.controller.tapReload(modelData.id, modelData.cardNumber)
                            onRemove: tab.controller.tapRemove(modelData.id)
                            onHistory: tab.controller.tapHistory(modelData.cardNumber)
                        }
                    }
                    SimpleButton {
                        objectName: "giftCardAddCard"
                        text: "+ " + I18n.tr("cardOrderPage.addCard")
                        fontSize: Math.max(15, 22 * tab.sf)
                        fontWeight: Font.Bold
                        padding: 16 * tab.sf
                        onPressed: tab.controller.tapAddCard()
                    }
                }
            }
        }
        Row {
            width: parent.width
            height: Math.max(52, 72 * tab.sf)
            layoutDirection: Qt.RightToLeft
            spacing: 24 * tab.sf
            Rectangle {
                objectName: "giftCardPay"
                width: 220 * tab.sf
                height: parent.height
                radius: 6
                color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    text: I18n.tr("cardOrderPage.pay")
                    color: "white"
                    font.pixelSize: Math.max(17, 26 * tab.sf)
                    font.bold: true
                }
                MouseArea { anchors.fill: parent; onClicked: tab.controller.tapPay() }
            }
            KelthText {
                objectName: "giftCardTotal"
                anchors.verticalCenter: parent.verticalCenter
                text: tab.controller.totalText
                font.pixelSize: Math.max(18, 28 * tab.sf)
                font.bold: true
                color: "#222222"
            }
        }
    }
}
