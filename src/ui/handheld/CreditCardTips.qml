import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The custom tip: the header, the amount, the percentage tiles beside a
// cents keypad, add.
Rectangle {
    id: dialog
    objectName: "creditCardTips"
    signal done(var value)
    property HandheldCreditCardTipsController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real key: Math.max(DesignScale.minTapTarget, 110 * Math.min(wf, hf))
    implicitWidth: 700 * wf
    implicitHeight: column.implicitHeight
    radius: 8
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        spacing: 20 * dialog.hf
        bottomPadding: 20 * dialog.hf
        Rectangle {
            width: parent.width
            height: 90 * dialog.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("cardOrderPayment.addTips")
                color: "white"
                font.bold: true
                font.pixelSize: 34 * dialog.ff
            }
            KelthIcon {
                objectName: "tipsCancel"
                anchors.right: parent.right
                anchors.rightMargin: 24 * dialog.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA  // close
                color: "white"
                font.pixelSize: 40 * dialog.ff
                TapArea { reach: 20 * dialog.ff; onClicked: dialog.controller.cancel() }
            }
        }
        Row {
            x: 30 * dialog.wf
            width: parent.width - 60 * dialog.wf
            KelthText {
                width: parent.width / 2
                text: I18n.tr("labels.amount")
                font.pixelSize: 30 * dialog.ff
            }
            KelthText {
                objectName: "tipsValue"
                width: parent.width / 2
                horizontalAlignment: Text.AlignRight
                text: dialog.controller ? dialog.controller.valueText : ""
                color: Theme.primaryDark
                font.bold: true
                font.pixelSize: 36 * dialog.ff
            }
        }
        Row {
            x: 20 * dialog.wf
            width: parent.width - 40 * dialog.wf
            spacing: 20 * dialog.wf
            Column {
                id: percents
                width: 180 * dialog.wf
                spacing: 12 * dialog.hf
                Repeater {
                    model: dialog.controller ? dialog.controller.percents : []
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "tipsPercent_" + index
                        width: percents.width
                        height: Math.max(DesignScale.minTapTarget, 100 * dialog.hf)
                        radius: 8
                        color: Theme.primaryLight
                        Column {
                            anchors.centerIn: parent
                            KelthText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.label
                                color: Theme.primaryDark
                                font.bold: true
                                font.pixelSize: 26 * dialog.ff
                            }
                            KelthText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.amount
                                color: Theme.primaryDark
                                font.pixelSize: 22 * dialog.ff
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: dialog.controller.pickPercent(index) }
                    }
                }
            }
            Grid {
                id: keys
                columns: 3
                readonly property real cell: (parent.width - percents.width - parent.spacing) / 3
                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "00", "0", "backspace"]
                    Rectangle {
                        required property string modelData
                        objectName: "tipsKey_" + modelData
                        width: keys.cell
                        height: dialog.key
                        color: "white"
                        border.color: Theme.primaryLight
                        KelthText {
                            anchors.centerIn: parent
                            visible: modelData !== "backspace"
                            text: modelData
                            color: Theme.primary
                            font.pixelSize: 36 * dialog.ff
                        }
                        KeySymbol {
                            anchors.centerIn: parent
                            visible: modelData === "backspace"
                            kind: "backspace"
                            size: 34 * dialog.ff
                            color: Theme.primary
                        }
                        MouseArea { anchors.fill: parent; onClicked: dialog.controller.pressKey(modelData) }
                    }
                }
            }
        }
        Button {
            objectName: "tipsAdd"
            x: 30 * dialog.wf
            width: parent.width - 60 * dialog.wf
            height: Math.max(DesignScale.minTapTarget, 90 * dialog.hf)
            text: I18n.tr("cardOrderPage.add")
            fontSize: 32 * dialog.ff
            noBorder: true
            onPressed: dialog.controller.add()
        }
    }
}
