import QtQuick
import Kelth.Controls
import Kelth.Pos

// A paid card order's total, paid amount, payment kind and change; print or
// done, and no other way out.
Rectangle {
    id: dialog
    objectName: "paymentCompleteDialog"
    required property PaymentCompleteDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 500 * wf
    implicitHeight: bar.height + rows.height + 40 * hf + buttons.height
    radius: 4
    clip: true
    color: "white"

    component FigureRow: Item {
        id: row
        property string label
        property string value
        property color valueColor: "#222222"
        property real valueSize: 18
        property bool strong: false
        width: parent ? parent.width : 0
        height: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 20 * DesignScale.heightFactor
        KelthText {
            id: labelText
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width / 2
            elide: Text.ElideRight
            text: row.label
            font.pixelSize: DesignScale.readable(18)
        }
        KelthText {
            id: valueText
            objectName: row.objectName + "Value"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width / 2
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: row.value
            color: row.valueColor
            font.pixelSize: DesignScale.readable(row.valueSize)
            font.weight: row.strong ? Font.DemiBold : Font.Normal
        }
    }

    DialogTitleBar { id: bar; title: I18n.tr("dialog.paymentComplete") }
    Column {
        id: rows
        anchors.top: bar.bottom
        x: 20 * dialog.wf
        width: parent.width - 40 * dialog.wf
        FigureRow { objectName: "completeTotal"; label: I18n.tr("total"); value: dialog.controller.totalText }
        DashedLine { width: parent.width; color: "grey" }
        FigureRow { objectName: "completePaid"; label: I18n.tr("paid"); value: dialog.controller.paidText }
        DashedLine { width: parent.width; color: "grey" }
        FigureRow {
            objectName: "completePaymentType"
            label: I18n.tr("paymentType")
            value: dialog.controller.free ? I18n.tr("free") : dialog.controller.paymentText
        }
        DashedLine { width: parent.width; color: "grey" }
        FigureRow {
            objectName: "completeChange"
            label: I18n.tr("change")
            value: dialog.controller.changeText
            valueColor: Theme.primaryDark
            valueSize: 24
            strong: true
        }
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(70 * dialog.hf, DesignScale.minTapTarget)
        Rectangle {
            objectName: "paymentCompletePrint"
            width: parent.width / 2
            height: parent.height
            color: printTap.pressed ? "#EEEEEE" : "white"
            border.width: 1
            border.color: Theme.primary
            Column {
                anchors.centerIn: parent
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: 62165
                    color: Theme.primary
                    font.pixelSize: Math.max(16, 28 * DesignScale.fontFactor)
                }
                KelthText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: I18n.tr("print")
                    color: Theme.primary
                    font.pixelSize: DesignScale.readable(16)
                    font.weight: Font.DemiBold
                }
            }
            MouseArea { id: printTap; anchors.fill: parent; onClicked: dialog.done(dialog.controller.print()) }
        }
        Rectangle {
            objectName: "paymentCompleteDone"
            width: parent.width / 2
            height: parent.height
            color: doneTap.pressed ? Theme.primaryDark : Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("done")
                color: "white"
                font.pixelSize: DesignScale.readable(16)
                font.weight: Font.DemiBold
            }
            MouseArea { id: doneTap; anchors.fill: parent; onClicked: dialog.done(dialog.controller.done()) }
        }
    }
}
