import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card-order payment page in the page frame (back, no customer action):
// the card order, the "Add Tips" side button, the amount or coupon entry and
// the tender row. Everything binds to the controller.
PosMainContent {
    id: page
    objectName: "CardPaymentPage"
    required property CardPaymentPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    // 300 at the design size; never so narrow that a card number is cut.
    readonly property real previewWidth: Math.max(300 * wf, 250)

    showBackButton: true
    showCustomerAction: false

    Rectangle {
        anchors.fill: parent
        color: "white"

        Row {
            anchors.fill: parent

            CardOrderPaymentPreview {
                width: page.previewWidth
                height: parent.height
                lines: page.controller.lines
                totals: page.controller.totals
            }
            Rectangle {
                id: sideBar
                width: Math.max(72 * page.wf, 72)
                height: parent.height
                border.width: 1
                border.color: "#DEDEDE"
                Rectangle {
                    objectName: "cardAddTips"
                    x: 1
                    width: parent.width - 2
                    height: Math.max(70 * page.hf, 72)
                    color: tipTap.pressed ? "#EEEEEE" : "white"
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 4
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: 62149
                            color: "black"
                            font.pixelSize: DesignScale.readable(24)
                        }
                        KelthText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: I18n.tr("cardOrderPayment.addTips")
                            color: "black"
                            font.pixelSize: DesignScale.readable(12)
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#BDBDBD" }
                    MouseArea {
                        id: tipTap
                        anchors.fill: parent
                        onClicked: page.controller.tapAddTips()
                    }
                }
            }
            Item {
                width: parent.width - page.previewWidth - sideBar.width
                height: parent.height

                Item {
                    anchors.top: parent.top
                    anchors.bottom: tenders.top
                    width: parent.width
                    clip: true
                    Loader {
                        anchors.centerIn: parent
                        sourceComponent: page.controller.paymentState === "coupon" ? couponEntry : amountEntry
                    }
                }
                PaymentButtonsWidget {
                    id: tenders
                    anchors.bottom: parent.bottom
                    width: parent.width
                    buttons: page.controller.tenderButtons
                    onTender: (word) => page.controller.tapTender(word)
                }
            }
        }
    }

    Component {
        id: amountEntry
        PaymentInputAndCashWidget {
            totalText: page.controller.totalText
            balanceText: page.controller.balanceText
            tenderedText: page.controller.tenderedText
            quickCash: page.controller.quickCash
            onKey: (text) => page.controller.tapKey(text)
            onBackspace: page.controller.popFromTenderedValue()
            onQuickCashChosen: (amount) => page.controller.tapQuickCash(amount)
            onPayCash: page.controller.tapPayCash()
        }
    }
    Component {
        id: couponEntry
        PaymentCouponWidget { entry: page.controller.coupon }
    }
}
