import QtQuick
import Kelth.Controls
import Kelth.Pos

// The voucher tender: the number typed and submitted by the search icon,
// and the order's vouchers, each taken back by its delete icon.
Rectangle {
    id: view
    objectName: "voucherView"
    required property VoucherViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real textSize: DesignScale.readable(20)
    color: "white"
    border.color: "#DDDDDD"
    clip: true

    TenderViewHeader {
        id: header
        title: I18n.tr("payment.voucherPage.voucherPayment")
        closeName: "voucherClose"
        onClose: view.controller.cancel()
    }
    Column {
        anchors.top: header.bottom
        anchors.topMargin: 12 * view.hf
        x: 16 * view.wf
        width: parent.width - 32 * view.wf
        spacing: 10 * view.hf
        LeftRightText {
            objectName: "voucherAmountDue"
            width: parent.width
            leftText: I18n.tr("payment.voucherPage.amountDue")
            rightText: view.controller.balanceText
            fontSize: view.textSize
        }
        LeftRightText {
            objectName: "voucherAmount"
            width: parent.width
            leftText: I18n.tr("payment.voucherPage.voucherAmount")
            rightText: view.controller.voucherAmountText
            fontSize: view.textSize
            color: "#C62828"
        }
        Rectangle {
            width: parent.width
            height: box.implicitHeight + 24 * view.hf
            border.color: "#BDBDBD"
            radius: 4
            Column {
                id: box
                x: 12 * view.wf
                y: 12 * view.hf
                width: parent.width - 24 * view.wf
                spacing: 8 * view.hf
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8 * view.wf
                    InputTextField {
                        id: number
                        objectName: "voucherNumber"
                        width: Math.min(box.width - search.width - 8 * view.wf, Math.max(250 * view.wf, 200))
                        fontSize: view.textSize
                        textAlign: TextInput.AlignHCenter
                        hintText: I18n.tr("payment.voucherPage.enterVoucher")
                        invalid: view.controller.error.length > 0
                    }
                    Item {
                        id: search
                        objectName: "voucherSearch"
                        width: Math.max(48, number.height)
                        height: number.height
                        KelthIcon {
                            anchors.centerIn: parent
                            codePoint: 62162
                            color: Theme.primaryDark
                            font.pixelSize: Math.max(20, 28 * DesignScale.fontFactor)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: view.controller.submit(number.text)
                        }
                    }
                }
                KelthText {
                    objectName: "voucherError"
                    visible: view.controller.error.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: I18n.tr(view.controller.error)
                    color: "#C62828"
                    font.pixelSize: DesignScale.readable(16)
                }
                Row {
                    width: parent.width
                    KelthText {
                        width: parent.width * 0.45
                        elide: Text.ElideRight
                        text: I18n.tr("payment.voucherPage.voucherNumber")
                        font.pixelSize: view.textSize
                        font.weight: Font.DemiBold
                    }
                    KelthText {
                        width: parent.width * 0.4
                        elide: Text.ElideRight
                        text: I18n.tr("amount")
                        font.pixelSize: view.textSize
                        font.weight: Font.DemiBold
                    }
                }
                Repeater {
                    model: view.controller.vouchers
                    Row {
                        required property var modelData
                        required property int index
                        width: box.width
                        height: Math.max(48, 48 * view.hf)
                        KelthText {
                            width: parent.width * 0.45
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            text: parent.modelData.number
                            font.pixelSize: view.textSize
                        }
                        KelthText {
                            width: parent.width * 0.4
                            anchors.verticalCenter: parent.verticalCenter
                            text: parent.modelData.amountText
                            font.pixelSize: view.textSize
                        }
                        Item {
                            objectName: "voucherDelete_" + parent.index
                            width: parent.width * 0.15
                            height: parent.height
                            KelthIcon {
                                anchors.centerIn: parent
                                codePoint: 62150
                                color: "#C62828"
                                font.pixelSize: Math.max(18, 26 * DesignScale.fontFactor)
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: view.controller.remove(parent.parent.modelData.number)
                            }
                        }
                    }
                }
            }
        }
    }
}
