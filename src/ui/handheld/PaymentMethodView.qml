import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The payment page's lower part: the tender buttons, the balance and the
// amount entry, the keypad beside the quick-cash column.
Rectangle {
    id: view
    objectName: "paymentMethodView"
    property HandheldPaymentMethodViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool busy: !!(controller && controller.guard.busy)
    color: Theme.primaryLight

    Flickable {
        id: tenders
        objectName: "methodTenders"
        width: parent.width
        height: 100 * view.hf
        contentWidth: tenderRow.width
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: tenderRow
            height: parent.height
            spacing: 16 * view.wf
            leftPadding: 16 * view.wf
            rightPadding: 16 * view.wf
            Repeater {
                model: view.controller ? view.controller.tenders : []
                Button {
                    required property var modelData
                    objectName: "methodTender_" + modelData.typeID
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(200 * view.wf, implicitWidth)
                    height: Math.max(DesignScale.minTapTarget, 76 * view.hf)
                    text: modelData.label !== "" ? modelData.label : I18n.tr(modelData.key)
                    textColor: Theme.primaryDark
                    bold: true
                    fontSize: 28 * view.ff
                    backgroundColor: "white"
                    noBorder: true
                    onPressed: view.controller.paymentTypeButton(modelData.typeID)
                }
            }
        }
    }

    Item {
        id: amountRow
        anchors.top: tenders.bottom
        width: parent.width
        height: 158 * view.hf
        Column {
            x: 20 * view.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 220 * view.wf
            spacing: 6 * view.hf
            KelthText {
                width: parent.width
                elide: Text.ElideRight
                text: I18n.tr("balance")
                color: Theme.primaryDark
                font.pixelSize: 26 * view.ff
            }
            Rectangle {
                objectName: "methodBalance"
                width: parent.width
                height: Math.max(DesignScale.minTapTarget, 80 * view.hf)
                radius: 8
                color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 12
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    text: view.controller ? view.controller.balanceText : ""
                    color: "white"
                    font.bold: true
                    font.pixelSize: 32 * view.ff
                }
                MouseArea { anchors.fill: parent; onClicked: view.controller.balanceOnClicked() }
            }
        }
        Column {
            anchors.right: parent.right
            anchors.rightMargin: 20 * view.wf
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 280 * view.wf
            spacing: 6 * view.hf
            KelthText {
                width: parent.width
                elide: Text.ElideRight
                text: I18n.tr("paymentAmount")
                color: Theme.primaryDark
                font.pixelSize: 26 * view.ff
            }
            Rectangle {
                width: parent.width
                height: Math.max(DesignScale.minTapTarget, 80 * view.hf)
                radius: 8
                color: "white"
                KelthText {
                    objectName: "methodAmount"
                    anchors.fill: parent
                    anchors.rightMargin: 16 * view.wf
                    anchors.leftMargin: 16 * view.wf
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 12
                    readonly property bool hint: !view.controller || view.controller.amountText === ""
                    text: !view.controller ? "" : hint ? view.controller.balanceText : view.controller.amountText
                    color: hint ? "#9E9E9E" : "black"
                    font.pixelSize: 45 * view.ff
                }
            }
        }
    }

    Item {
        anchors.top: amountRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        readonly property real cashWidth: 200 * view.wf
        NumberKeyboard {
            objectName: "methodKeyboard"
            width: parent.width - parent.cashWidth
            readonly property real rows: 4
            keyWidth: Math.min(160 * view.wf, width / 3)
            keyHeight: Math.max(DesignScale.minTapTarget, Math.min(120 * view.hf, parent.height / rows))
            fontSize: 70 * view.ff
            iconSize: 40 * view.ff
            textColor: Theme.primaryDark
            backgroundColor: "white"
            borderColor: Theme.primaryLight
            onKeyPress: (k) => view.controller.numberPadOnClicked(k)
        }
        Flickable {
            objectName: "methodQuickCash"
            anchors.right: parent.right
            width: parent.cashWidth
            height: parent.height
            contentHeight: cashColumn.height
            clip: true
            Column {
                id: cashColumn
                width: parent.width
                spacing: 12 * view.hf
                topPadding: 8 * view.hf
                rightPadding: 16 * view.wf
                Button {
                    objectName: "methodCashDiscount"
                    visible: !!(view.controller && view.controller.showCashDiscount)
                    width: cashColumn.width - 16 * view.wf
                    height: Math.max(DesignScale.minTapTarget, 100 * view.hf)
                    backgroundColor: Theme.primaryDark
                    noBorder: true
                    content: Column {
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: I18n.tr("cashDiscount")
                            color: "white"
                            font.pixelSize: 20 * view.ff
                        }
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: view.controller ? view.controller.cashDiscountText : ""
                            color: "white"
                            font.bold: true
                            font.pixelSize: 26 * view.ff
                        }
                    }
                    onPressed: view.controller.cashDiscountOnClicked()
                }
                Repeater {
                    model: view.controller ? view.controller.quickCash : []
                    Button {
                        required property var modelData
                        required property int index
                        objectName: "methodQuickCash_" + index
                        width: cashColumn.width - 16 * view.wf
                        height: Math.max(DesignScale.minTapTarget, 96 * view.hf)
                        text: modelData.text
                        textColor: Theme.primaryDark
                        bold: true
                        fontSize: 34 * view.ff
                        backgroundColor: "white"
                        noBorder: true
                        onPressed: view.controller.quickCashOnClicked(modelData.amount)
                    }
                }
            }
        }
    }
}
