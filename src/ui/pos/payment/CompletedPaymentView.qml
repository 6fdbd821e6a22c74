import QtQuick
import Kelth.Controls
import Kelth.Pos

// The summary of a paid order: number, total, paid, tender and change, then
// the buttons the controller shows for this order.
Rectangle {
    id: view
    objectName: "completedPaymentView"
    required property CompletedPaymentController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: Math.max(500 * wf, 380)
    implicitHeight: header.height + rows.implicitHeight + 32 * hf + buttons.height
    radius: 4
    clip: true
    color: "white"

    // The order's tender label comes in English; the fixed ones read in the language.
    function tenderText(name) {
        const keys = { "Free": "labels.free", "Multi-Payment": "labels.multiPayment",
                       "Cash": "labels.cash", "Credit Card": "labels.creditCard" }
        return keys[name] ? I18n.tr(keys[name]) : name
    }

    Rectangle {
        id: header
        width: parent.width
        height: 70 * view.hf
        color: Theme.primary
        KelthText {
            objectName: "completedOrderNumber"
            anchors.centerIn: parent
            width: parent.width - 24 * view.wf
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: view.controller.orderNumberText
            color: "white"
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.Bold
        }
    }
    Column {
        id: rows
        anchors.top: header.bottom
        anchors.topMargin: 16 * view.hf
        x: 24 * view.wf
        width: parent.width - 48 * view.wf
        spacing: 8 * view.hf
        Repeater {
            model: [
                { key: "total", value: view.controller.totalText, bold: false },
                { key: "paid", value: view.controller.paidText, bold: false },
                { key: "paymentType", value: view.tenderText(view.controller.tenderName), bold: false },
                { key: "change", value: view.controller.changeText, bold: true }
            ]
            Column {
                required property var modelData
                required property int index
                width: rows.width
                spacing: 8 * view.hf
                DashedLine {
                    visible: parent.index > 0
                    width: parent.width
                    color: "#BDBDBD"
                }
                Item {
                    width: parent.width
                    height: Math.max(label.implicitHeight, value.implicitHeight)
                    KelthText {
                        id: label
                        width: parent.width * 0.45
                        elide: Text.ElideRight
                        text: I18n.tr(parent.parent.modelData.key)
                        color: parent.parent.modelData.bold ? Theme.primaryDark : "#424242"
                        font.pixelSize: DesignScale.readable(18)
                        font.weight: parent.parent.modelData.bold ? Font.Bold : Font.Normal
                    }
                    KelthText {
                        id: value
                        objectName: "completedValue_" + parent.parent.modelData.key
                        anchors.right: parent.right
                        width: parent.width * 0.55
                        horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        elide: Text.ElideRight
                        text: parent.parent.modelData.value
                        color: parent.parent.modelData.bold ? Theme.primaryDark : "#424242"
                        font.pixelSize: DesignScale.readable(18)
                        font.weight: parent.parent.modelData.bold ? Font.Bold : Font.Normal
                    }
                }
            }
        }
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(80 * view.hf, 56)
        readonly property int count: 1 + (view.controller.showClearTable ? 2 : 0) + (view.controller.showDone ? 1 : 0)
        readonly property real buttonWidth: width / count
        Rectangle {
            objectName: "completedPrint"
            width: buttons.buttonWidth
            height: parent.height
            color: printTap.pressed ? "#EEEEEE" : "white"
            border.color: "#E0E0E0"
            Column {
                anchors.centerIn: parent
                width: parent.width - 8
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: 62165
                    color: Theme.primaryDark
                    font.pixelSize: DesignScale.readable(22)
                }
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    text: I18n.tr("print")
                    color: Theme.primaryDark
                    font.pixelSize: DesignScale.readable(16)
                }
            }
            MouseArea {
                id: printTap
                anchors.fill: parent
                onClicked: view.controller.print()
            }
        }
        Button {
            objectName: "completedDontClearTable"
            visible: view.controller.showClearTable
            width: visible ? buttons.buttonWidth : 0
            height: parent.height
            text: I18n.tr("dontClearTable")
            fontSize: DesignScale.readable(16)
            backgroundColor: "white"
            textColor: Theme.primary
            borderRadius: 0
            onPressed: view.controller.dontClearTable()
        }
        FutureButton {
            objectName: "completedClearTable"
            visible: view.controller.showClearTable
            width: visible ? buttons.buttonWidth : 0
            height: parent.height
            text: I18n.tr("clearTable")
            fontSize: DesignScale.readable(16)
            borderRadius: 0
            action: view.controller.clearing
            onPressed: view.controller.clearTable()
        }
        Button {
            objectName: "completedDone"
            visible: view.controller.showDone
            width: visible ? buttons.buttonWidth : 0
            height: parent.height
            text: I18n.tr("done")
            fontSize: DesignScale.readable(16)
            borderRadius: 0
            onPressed: view.controller.done()
        }
    }
}
