import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payment page's right-hand column: the number pad with quick cash, or
// the open tender's view, above the strip of the branch's tenders. Every tap
// goes to the controller, which asks for the right and decides.
Item {
    id: view
    objectName: "paymentMethodView"
    required property PaymentMethodController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real margin: 20 * Math.min(wf, hf)
    // A payment step runs (the controller's one-action guard).
    readonly property bool paying: controller.guard !== null && controller.guard.busy
    readonly property bool numberPad: ["voucher", "certificate", "coupon", "ebt"].indexOf(controller.tenderView) < 0

    Loader {
        objectName: "paymentMethodUpper"
        x: view.margin
        y: view.margin
        width: view.width - 2 * view.margin
        height: strip.y - view.margin - y
        sourceComponent: view.numberPad ? pad : tenderViewSlot
    }

    Component {
        id: pad
        Item {
            Flickable {
                anchors.horizontalCenter: parent.horizontalCenter
                width: block.width
                height: parent.height
                contentHeight: block.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: block
                    objectName: "paymentNumberPad"
                    // Never smaller than a pad staff can hit on a small screen.
                    width: Math.min(Math.max(380 * view.wf, 320), view.width - 2 * view.margin)
                    spacing: 8 * view.hf
                    Item {
                        width: parent.width
                        height: Math.max(totalLabel.implicitHeight, totalValue.implicitHeight)
                        KelthText {
                            id: totalLabel
                            width: parent.width / 2
                            elide: Text.ElideRight
                            text: I18n.tr("total")
                            font.pixelSize: DesignScale.readable(20)
                        }
                        KelthText {
                            id: totalValue
                            objectName: "methodTotal"
                            anchors.right: parent.right
                            width: parent.width / 2
                            horizontalAlignment: Text.AlignRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            text: view.controller.totalText
                            font.pixelSize: DesignScale.readable(20)
                        }
                    }
                    Item {
                        width: parent.width
                        height: Math.max(balanceLabel.implicitHeight, balanceValue.implicitHeight)
                        KelthText {
                            id: balanceLabel
                            width: parent.width / 2
                            elide: Text.ElideRight
                            text: I18n.tr("balance")
                            font.pixelSize: DesignScale.readable(15)
                        }
                        KelthText {
                            id: balanceValue
                            objectName: "methodBalance"
                            anchors.right: parent.right
                            width: parent.width / 2
                            horizontalAlignment: Text.AlignRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            text: view.controller.balanceText
                            font.pixelSize: DesignScale.readable(15)
                        }
                    }
                    Rectangle {
                        objectName: "methodAmountRow"
                        width: parent.width
                        height: Math.max(50 * view.hf, 36)
                        radius: 4
                        border.width: 2
                        border.color: Theme.primary
                        clip: true
                        Rectangle {
                            id: tenderedLabel
                            width: Math.min(parent.width * 0.45, Math.max(tenderedText.implicitWidth + 16 * view.wf, parent.width * 0.3))
                            height: parent.height
                            radius: 4
                            color: Theme.primary
                            KelthText {
                                id: tenderedText
                                anchors.centerIn: parent
                                width: parent.width - 8 * view.wf
                                horizontalAlignment: Text.AlignHCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 9
                                elide: Text.ElideRight
                                text: I18n.tr("amountTendered")
                                color: ControlRules.inkOn(Theme.primary, "white")
                                font.pixelSize: DesignScale.readable(17)
                            }
                        }
                        KelthText {
                            objectName: "methodAmount"
                            anchors.left: tenderedLabel.right
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            readonly property bool empty: view.controller.amountText.length === 0
                            text: empty ? view.controller.amountHint : view.controller.amountText
                            color: empty ? "#9E9E9E" : "#222222"
                            font.pixelSize: DesignScale.readable(20)
                        }
                    }
                    Row {
                        width: parent.width
                        height: Math.max(350 * view.hf, 280)
                        Flickable {
                            id: quick
                            objectName: "methodQuickCash"
                            width: Math.max(120 * view.wf, 90)
                            height: parent.height
                            contentHeight: quickColumn.height
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true
                            Column {
                                id: quickColumn
                                width: quick.width
                                spacing: 4 * view.hf
                                Rectangle {
                                    objectName: "cashDiscountButton"
                                    visible: view.controller.showCashDiscount
                                    width: parent.width - 6 * view.wf
                                    height: visible ? Math.max(70 * view.hf, 56) : 0
                                    radius: 4
                                    opacity: view.paying ? 0.6 : 1
                                    color: discountTap.pressed ? Theme.primaryLight : "#EEEEEE"
                                    Column {
                                        anchors.centerIn: parent
                                        width: parent.width - 6
                                        KelthText {
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            text: I18n.tr("cashDiscount")
                                            font.pixelSize: Math.min(DesignScale.readable(10), 11)
                                        }
                                        KelthText {
                                            width: parent.width
                                            horizontalAlignment: Text.AlignHCenter
                                            fontSizeMode: Text.HorizontalFit
                                            minimumPixelSize: 10
                                            text: view.controller.cashDiscountText
                                            font.pixelSize: DesignScale.readable(20)
                                        }
                                    }
                                    MouseArea {
                                        id: discountTap
                                        anchors.fill: parent
                                        onClicked: view.controller.tapCashDiscount()
                                    }
                                }
                                Repeater {
                                    model: view.controller.quickCash
                                    Rectangle {
                                        required property var modelData
                                        objectName: "quickCash_" + modelData.amount
                                        width: quickColumn.width - 6 * view.wf
                                        height: Math.max(66 * view.hf, 52)
                                        radius: 4
                                        opacity: view.paying ? 0.6 : 1
                                        color: quickTap.pressed ? Theme.primaryLight : "#EEEEEE"
                                        KelthText {
                                            anchors.centerIn: parent
                                            width: parent.width - 6
                                            horizontalAlignment: Text.AlignHCenter
                                            fontSizeMode: Text.HorizontalFit
                                            minimumPixelSize: 10
                                            text: parent.modelData.text
                                            font.pixelSize: DesignScale.readable(20)
                                            font.weight: Font.Bold
                                        }
                                        MouseArea {
                                            id: quickTap
                                            anchors.fill: parent
                                            onClicked: view.controller.tapQuickCash(parent.modelData.amount)
                                        }
                                    }
                                }
                            }
                        }
                        NumberKeyboard {
                            objectName: "methodKeyboard"
                            keyWidth: (parent.width - quick.width) / 3
                            keyHeight: parent.height / 4
                            keyPadding: 3 * view.wf
                            iconSize: DesignScale.readable(24)
                            fontSize: DesignScale.readable(28)
                            onKeyPress: (key) => view.controller.pressKey(key)
                        }
                    }
                    Button {
                        objectName: "payCashButton"
                        width: parent.width
                        height: Math.max(65 * view.hf, 52)
                        // While a payment runs it turns its symbol: a tap starts nothing.
                        content: view.paying ? payingGlyph : null
                        textColor: view.paying ? "transparent" : "white"
                        text: I18n.tr("payCash")
                        fontSize: DesignScale.readable(22)
                        bold: true
                        borderRadius: 4
                        onPressed: view.controller.tapPayCash()
                    }
                }
            }
        }
    }

    Component {
        id: payingGlyph
        WorkingGlyph { color: "white"; font.pixelSize: DesignScale.readable(22) * 1.2 }
    }

    // The open tender's view; it reaches the method view only through the
    // pay and cancel callbacks its controller was made with.
    Component {
        id: tenderViewSlot
        TenderView {
            name: view.controller.tenderView
            controller: view.controller.tenderController
        }
    }

    ListView {
        id: strip
        objectName: "tenderStrip"
        x: view.margin
        y: view.height - view.margin - height
        width: view.width - 2 * view.margin
        height: Math.max(60 * view.hf, 56)
        orientation: ListView.Horizontal
        spacing: 5 * view.wf
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.controller.tenders
        delegate: Rectangle {
            required property var modelData
            objectName: "tenderButton_" + modelData.typeID
            width: 2 * strip.height
            height: strip.height
            radius: 4
            opacity: view.paying ? 0.6 : 1
            color: tenderTap.pressed ? "#D0D0D0" : "#EEEEEE"
            Column {
                anchors.centerIn: parent
                width: parent.width - 6
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: parent.parent.modelData.glyph
                    color: "black"
                    font.pixelSize: Math.min(DesignScale.readable(28), strip.height * 0.42)
                }
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    elide: Text.ElideRight
                    text: parent.parent.modelData.label
                    color: "black"
                    font.pixelSize: Math.min(DesignScale.readable(14), strip.height * 0.26)
                }
            }
            MouseArea {
                id: tenderTap
                anchors.fill: parent
                onClicked: view.controller.tapTender(parent.modelData.typeID)
            }
        }
    }
}
