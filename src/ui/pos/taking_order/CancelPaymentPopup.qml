import QtQuick
import Kelth.Controls
import Kelth.Pos

// The cashier's answer to a guest's cancel on the customer display.
Rectangle {
    id: popup
    objectName: "CancelPaymentPopup"
    required property CancelPaymentPopupController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(14, 20 * DesignScale.fontFactor)
    width: 500 * wf
    implicitWidth: 500 * wf
    implicitHeight: column.implicitHeight + 40 * hf
    height: implicitHeight
    radius: 8
    color: "white"
    Column {
        id: column
        x: 20 * popup.wf; y: 20 * popup.hf
        width: parent.width - 40 * popup.wf
        spacing: 16 * popup.hf
        KelthText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: popup.controller.title; font.bold: true; font.pixelSize: popup.fs * 1.2 }
        KelthText { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: popup.controller.content; font.pixelSize: popup.fs }
        Item {
            width: parent.width
            height: 60 * popup.hf
            Rectangle {
                objectName: "cancelPaymentReturn"
                width: 200 * popup.wf; height: parent.height; radius: 6
                color: "white"; border.color: "#A0A0A0"
                KelthText { anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: popup.controller.returnText; color: Theme.primary; font.pixelSize: popup.fs * 0.8 }
                MouseArea { anchors.fill: parent; onClicked: popup.controller.returnToPayment() }
            }
            Rectangle {
                objectName: "cancelPaymentConfirm"
                anchors.right: parent.right
                width: 200 * popup.wf; height: parent.height; radius: 6
                color: Theme.primary
                KelthText { anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: popup.controller.confirmText; color: "white"; font.pixelSize: popup.fs * 0.8 }
                MouseArea { anchors.fill: parent; onClicked: popup.controller.confirm() }
            }
        }
    }
}
