import QtQuick
import Kelth.Controls
import Kelth.Pos

// The tip dialog: CASH and CREDIT CARD tabs when card tenders were given,
// the card tenders on the credit-card tab, the entry line with its mode
// button, the presets beside the keypad and confirm. The controller keeps
// the state and the answer; the close glyph closes with nothing.
Rectangle {
    id: dialog
    objectName: "tipAdjustDialog"
    required property TipAdjustDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    // A finger's width at the least on a small window; the keypad's rows follow.
    readonly property real presetHeight: Math.max(58 * hf, 44)
    // Room for the presets and three keys a finger wide; the card grows with it.
    readonly property real entryWidth: Math.max(340 * wf, Math.max(100 * wf, 64) + 3 * DesignScale.minTapTarget)
    implicitWidth: controller.dialogWidth * wf + entryWidth - 340 * wf
    implicitHeight: bar.height + tabs.height + body.height + 16 * hf
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar {
        id: bar
        title: dialog.controller.title
        closable: true
        onCloseTapped: dialog.done(undefined)
    }
    Row {
        id: tabs
        objectName: "tipTabs"
        anchors.top: bar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: dialog.controller.hasTabs
        height: visible ? Math.max(48 * dialog.hf, DesignScale.minTapTarget) : 0
        Repeater {
            model: [{ name: "cash", label: I18n.tr("labels.cashUpper") }, { name: "card", label: I18n.tr("labels.creditCardUpper") }]
            Item {
                required property var modelData
                readonly property bool active: (modelData.name === "cash") === dialog.controller.cashTab
                // An inactive tab stays readable on white: the primary colour faded.
                readonly property color ink: active ? Theme.primary
                                                    : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.6)
                objectName: "tipTab_" + modelData.name
                // A label longer than the design's ("TARJETA DE CRÉDITO") widens its tab.
                width: Math.max(160 * dialog.wf, tabLabel.implicitWidth + 16)
                height: tabs.height
                KelthText {
                    id: tabLabel
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    text: parent.modelData.label
                    color: parent.ink
                    font.pixelSize: DesignScale.readable(16)
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 2
                    color: parent.ink
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: parent.modelData.name === "cash" ? dialog.controller.chooseCashTab()
                                                                : dialog.controller.chooseCardTab()
                }
            }
        }
    }
    Row {
        id: body
        anchors.top: tabs.bottom
        anchors.topMargin: 8 * dialog.hf
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12 * dialog.wf
        Column {
            id: cardList
            objectName: "tipCards"
            visible: !dialog.controller.cashTab
            spacing: 6 * dialog.hf
            Repeater {
                model: dialog.controller.cashTab ? [] : dialog.controller.cards
                TipAdjustCreditCardWidget {
                    required property var modelData
                    required property int index
                    objectName: "tipCard_" + index
                    numberText: modelData.numberText
                    paidText: modelData.paidText
                    tipsText: modelData.tipsText
                    chosen: modelData.chosen
                    onTapped: dialog.controller.chooseCard(index)
                }
            }
        }
        Column {
            id: entryColumn
            width: dialog.entryWidth
            Row {
                id: entryLine
                width: parent.width
                height: Math.max(48 * dialog.hf, DesignScale.minTapTarget)
                Rectangle {
                    objectName: "tipModeButton"
                    width: parent.width * 0.55
                    height: parent.height
                    color: modeTap.pressed ? Theme.primaryDark : Theme.primary
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 16 * dialog.wf
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: dialog.controller.modeText
                        color: "white"
                        font.pixelSize: DesignScale.readable(18)
                    }
                    MouseArea {
                        id: modeTap
                        anchors.fill: parent
                        onClicked: dialog.controller.flipMode()
                    }
                }
                Item {
                    width: parent.width * 0.45
                    height: parent.height
                    KelthText {
                        objectName: "tipEntryText"
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        anchors.rightMargin: 8 * dialog.wf
                        width: parent.width - 16 * dialog.wf
                        horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: dialog.controller.entryText
                        color: Theme.primaryDark
                        font.pixelSize: DesignScale.readable(20)
                        font.weight: Font.DemiBold
                    }
                }
            }
            Row {
                id: pads
                width: parent.width
                height: 5 * dialog.presetHeight
                Column {
                    id: presets
                    width: Math.max(100 * dialog.wf, 64)
                    height: parent.height
                    Repeater {
                        model: dialog.controller.suggestions
                        Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "tipPreset_" + index
                            width: presets.width
                            height: dialog.presetHeight
                            color: presetTap.pressed ? Theme.primaryLight : "white"
                            border.width: 1
                            border.color: Theme.primary
                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 8
                                KelthText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 8
                                    text: modelData.label
                                    color: Theme.primary
                                    font.pixelSize: DesignScale.readable(16)
                                    font.weight: Font.DemiBold
                                }
                                KelthText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 8
                                    text: modelData.valueText
                                    color: Theme.primary
                                    font.pixelSize: DesignScale.readable(20)
                                    font.weight: Font.DemiBold
                                }
                            }
                            MouseArea {
                                id: presetTap
                                anchors.fill: parent
                                onClicked: dialog.controller.pickSuggestion(index)
                            }
                        }
                    }
                }
                Keypad {
                    objectName: "tipKeypad"
                    spacing: 0
                    cellHeight: pads.height / 4
                    aspectRatio: (pads.width - presets.width) / 3 / cellHeight
                    fontSize: DesignScale.readable(28)
                    onKey: (text) => dialog.controller.inputNumber(text)
                    onBackspace: dialog.controller.deleteNumber()
                }
            }
            Button {
                objectName: "tipConfirm"
                width: parent.width
                height: 60 * dialog.hf
                text: I18n.tr("confirm")
                fontSize: DesignScale.readable(20)
                borderRadius: 0
                enabled: dialog.controller.canConfirm
                onPressed: dialog.controller.confirm()
            }
        }
    }
}
