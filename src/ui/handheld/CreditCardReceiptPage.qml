import QtQuick
import Kelth.Controls
import Kelth.Handheld

// After an approved card sale, the whole screen: the approval, the amount and
// the four ways to take the receipt.
Rectangle {
    id: page
    objectName: "creditCardReceiptPage"
    signal done(var value)
    property HandheldCreditCardReceiptController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 720 * wf
    implicitHeight: parent && parent.parent ? parent.parent.height : 1280 * hf
    color: "white"

    Column {
        anchors.centerIn: parent
        width: parent.width - 80 * page.wf
        spacing: 36 * page.hf
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("handpos.card.paymentApproved")
            font.bold: true
            font.pixelSize: 48 * page.ff
        }
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF058  // check-circle
            color: Theme.primary
            font.pixelSize: 160 * page.ff
        }
        KelthText {
            objectName: "receiptAmount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller ? page.controller.amountText : ""
            color: Theme.primaryDark
            font.bold: true
            font.pixelSize: 60 * page.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("handpos.card.receiptQuestion")
            font.pixelSize: 32 * page.ff
        }
        Grid {
            id: choices
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            spacing: 24 * page.wf
            Repeater {
                model: page.controller ? page.controller.options : []
                Button {
                    required property var modelData
                    objectName: "receiptOption_" + modelData.label
                    width: Math.max(DesignScale.minTapTarget, 280 * page.wf)
                    height: Math.max(DesignScale.minTapTarget, 150 * page.hf)
                    backgroundColor: Theme.primary
                    noBorder: true
                    content: Column {
                        spacing: 8 * page.hf
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: modelData.glyph
                            color: "white"
                            font.pixelSize: 48 * page.ff
                        }
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            color: "white"
                            font.bold: true
                            font.pixelSize: 30 * page.ff
                        }
                    }
                    onPressed: page.controller.select(modelData.option)
                }
            }
        }
    }
}
