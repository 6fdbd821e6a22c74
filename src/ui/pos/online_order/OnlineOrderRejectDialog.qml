import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The reason of rejecting an outside platform's order: the customer and
// placing time, five reasons, a comment, cancel and reject.
Rectangle {
    id: dialog
    objectName: "OnlineOrderRejectDialog"
    required property OnlineOrderRejectController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 540 * wf
    // Grows past its design height where large text needs it.
    implicitHeight: Math.max(680 * hf, body.y + body.height + buttons.height + 44 * hf)
    radius: 4
    clip: true
    color: "white"

    Item {
        id: top
        x: 24 * dialog.wf
        y: 20 * dialog.hf
        width: parent.width - 48 * dialog.wf
        height: customer.height
        KelthText {
            anchors.left: parent.left
            anchors.right: customer.left
            anchors.rightMargin: 10 * dialog.wf
            wrapMode: Text.Wrap
            text: I18n.tr("onlineOrderPage.rejectOrder")
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.Bold
            color: Theme.primary
        }
        Column {
            id: customer
            anchors.right: parent.right
            width: parent.width * 0.55
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: dialog.controller.customerName
                font.pixelSize: DesignScale.readable(16)
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: dialog.controller.customerPhone
                font.pixelSize: DesignScale.readable(16)
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: I18n.tr("onlineOrderPage.placedOn") + " : " + dialog.controller.created
                font.pixelSize: DesignScale.readable(16)
            }
        }
    }
    Column {
        id: body
        anchors.top: top.bottom
        anchors.topMargin: 16 * dialog.hf
        x: 24 * dialog.wf
        width: parent.width - 48 * dialog.wf
        spacing: 6 * dialog.hf
        KelthText {
            text: I18n.tr("onlineOrderPage.rejectReason")
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.Bold
        }
        Repeater {
            model: dialog.controller.reasons
            delegate: Item {
                id: reasonRow
                required property var modelData
                objectName: "rejectReason_" + modelData.reason
                x: 20 * dialog.wf
                width: body.width - 20 * dialog.wf
                // A finger's height at least; a long reason wraps and the row grows.
                height: Math.max(48 * dialog.hf, DesignScale.minTapTarget, reasonText.implicitHeight + 8)
                Rectangle {
                    id: radio
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26 * dialog.hf
                    height: width
                    radius: width / 2
                    border.width: 2
                    border.color: Theme.primary
                    Rectangle {
                        anchors.centerIn: parent
                        visible: reasonRow.modelData.chosen
                        width: parent.width * 0.5
                        height: width
                        radius: width / 2
                        color: Theme.primary
                    }
                }
                KelthText {
                    id: reasonText
                    anchors.left: radio.right
                    anchors.leftMargin: 12 * dialog.wf
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: I18n.tr(reasonRow.modelData.labelKey)
                    font.pixelSize: DesignScale.readable(17)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: dialog.controller.choose(reasonRow.modelData.reason)
                }
            }
        }
        KelthText {
            topPadding: 8 * dialog.hf
            text: I18n.tr("onlineOrderPage.comments")
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.Bold
        }
        QQC.TextArea {
            objectName: "rejectComment"
            width: parent.width
            height: 4 * (font.pixelSize * 1.4) + topPadding + bottomPadding
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.pixelSize: DesignScale.readable(16)
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextChanged: dialog.controller.comment = text
            background: Rectangle { border.width: 1; border.color: Theme.primary; radius: 4 }
        }
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 24 * dialog.wf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * dialog.hf
        spacing: 12 * dialog.wf
        Button {
            objectName: "rejectCancel"
            width: 160 * dialog.wf
            height: 56 * dialog.hf
            text: I18n.tr("onlineOrderPage.cancel")
            fontSize: DesignScale.readable(18)
            backgroundColor: "white"
            borderColor: Theme.primary
            textColor: Theme.primary
            borderRadius: 4
            onPressed: dialog.done(dialog.controller.cancel())
        }
        Button {
            objectName: "rejectConfirm"
            width: 160 * dialog.wf
            height: 56 * dialog.hf
            text: I18n.tr("onlineOrderPage.reject")
            fontSize: DesignScale.readable(18)
            backgroundColor: "#E53935"
            borderColor: "#E53935"
            borderRadius: 4
            onPressed: dialog.done(dialog.controller.reject())
        }
    }
}
