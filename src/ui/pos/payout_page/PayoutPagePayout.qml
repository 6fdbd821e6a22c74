import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payout form: title, three rows of two fields once loaded, and the
// payout button (new payout) or done and cancel (an edit).
Item {
    id: formView
    objectName: "PayoutPagePayout"
    required property PayoutFormController form
    readonly property real wf: DesignScale.widthFactor
    readonly property real fieldWidth: (width - 240 * wf) / 2

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 160 * formView.wf
        spacing: 30 * formView.wf

        KelthText {
            objectName: "payoutFormTitle"
            text: I18n.tr(formView.form.titleKey)
            font.pixelSize: 36 * formView.wf
            font.bold: true
        }
        Grid {
            visible: formView.form.loaded
            columns: 2
            columnSpacing: 80 * formView.wf
            rowSpacing: 30 * formView.wf
            PayoutPageTextInput {
                objectName: "payoutBy"
                width: formView.fieldWidth
                label: I18n.tr("pos.payoutPage.payout.payoutBy")
                value: formView.form.payoutBy
                readOnly: true
            }
            PayoutPageTextInput {
                objectName: "payoutTime"
                width: formView.fieldWidth
                label: I18n.tr("pos.payoutPage.payout.time")
                value: formView.form.timeText
                readOnly: true
            }
            PayoutPageDropdown {
                objectName: "payoutCategory"
                width: formView.fieldWidth
                label: I18n.tr("pos.payoutPage.payout.category")
                items: formView.form.categories
                currentIndex: formView.form.categoryIndex
                onChosen: (value) => formView.form.onPayoutCategoryChange(value)
            }
            PayoutPageDropdown {
                objectName: "payoutPaymentType"
                width: formView.fieldWidth
                label: I18n.tr("pos.payoutPage.payout.paymentType")
                items: formView.form.paymentTypes
                currentIndex: formView.form.paymentTypeIndex
                onChosen: (value) => formView.form.onPaymentTypeChange(value)
            }
            PayoutPageTextInput {
                objectName: "payoutTo"
                width: formView.fieldWidth
                label: I18n.tr("pos.payoutPage.payout.payoutTo")
                value: formView.form.payoutTo
                onEdited: (text) => formView.form.typePayTo(text)
                onCleared: formView.form.clearPayTo()
            }
            PayoutPageAmountInput {
                width: formView.fieldWidth
                form: formView.form
            }
        }
        Row {
            spacing: 40 * formView.wf
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: formView.form.editing
                       ? [{ "name": "payoutDone", "key": "pos.payoutPage.payout.doneButton", "filled": true },
                          { "name": "payoutCancel", "key": "pos.payoutPage.payout.cancelButton", "filled": false }]
                       : [{ "name": "payoutButton", "key": "pos.payoutPage.payout.payoutButton", "filled": true }]
                Rectangle {
                    required property var modelData
                    objectName: modelData.name
                    width: 360 * formView.wf
                    height: 80 * formView.wf
                    radius: 8 * formView.wf
                    color: modelData.filled ? (formView.form.loaded ? Theme.primary : "#BDBDBD") : "white"
                    border.width: 2
                    border.color: Theme.primary
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 16 * formView.wf
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: I18n.tr(modelData.key)
                        color: modelData.filled ? "white" : Theme.primary
                        font.pixelSize: 28 * formView.wf
                        font.bold: true
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (modelData.name === "payoutButton") formView.form.onTapPayout()
                            else if (modelData.name === "payoutDone") formView.form.onDone()
                            else formView.form.onCancel()
                        }
                    }
                }
            }
        }
    }
}
