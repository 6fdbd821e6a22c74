import QtQuick
import Kelth.Controls
import Kelth.Pos

// The weighing-scale dialog's body: title, status and unit price, the weight
// box, Cancel and Confirm.
Rectangle {
    id: dialog
    objectName: "ReadScaleDialog"
    required property ReadScaleController controller
    width: 400
    height: 300
    implicitWidth: 400
    implicitHeight: 300
    radius: 6
    color: "white"
    clip: true

    Rectangle {
        id: header
        width: parent.width
        height: 56
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: dialog.controller.title
            color: "white"
            font.pixelSize: 20
            font.bold: true
        }
    }
    Item {
        id: statusLine
        anchors.top: header.bottom
        anchors.topMargin: 16
        x: 16
        width: parent.width - 32
        height: 28
        KelthText {
            objectName: "scaleStatus"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - price.implicitWidth - 8
            elide: Text.ElideRight
            text: dialog.controller.statusText
            color: dialog.controller.readingGood ? "#222222" : "#E53935"
            font.pixelSize: 17
        }
        KelthText {
            id: price
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: dialog.controller.unitPriceText
            font.pixelSize: 17
        }
    }
    Rectangle {
        anchors.top: statusLine.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
        height: 80
        radius: 4
        border.color: "#9E9E9E"
        KelthText {
            objectName: "scaleWeight"
            anchors.centerIn: parent
            text: dialog.controller.weightText
            font.pixelSize: 34
            font.bold: true
        }
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 16
        spacing: 16
        Rectangle {
            objectName: "scaleCancel"
            width: (dialog.width - 48) / 2
            height: 60
            radius: 6
            border.color: Theme.primary
            KelthText { anchors.centerIn: parent; text: "Cancel"; color: Theme.primary; font.pixelSize: 20; font.bold: true }
            MouseArea { anchors.fill: parent; onClicked: dialog.controller.cancel() }
        }
        Rectangle {
            objectName: "scaleConfirm"
            width: (dialog.width - 48) / 2
            height: 60
            radius: 6
            color: Theme.primary
            opacity: dialog.controller.canConfirm ? 1 : 0.4
            KelthText { anchors.centerIn: parent; text: "Confirm"; color: "white"; font.pixelSize: 20; font.bold: true }
            MouseArea { anchors.fill: parent; enabled: dialog.controller.canConfirm; onClicked: dialog.controller.confirm() }
        }
    }
}
