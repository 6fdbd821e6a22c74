import QtQuick
import QtQuick.Controls
import Kelth.Controls

// The window's alert, toast and busy overlay, shown over the current screen.
// It lays itself over its parent; put it last in the window.
Item {
    id: host
    anchors.fill: parent
    z: 1000

    // Busy overlay: blocks taps until dismissed; black only when masked.
    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        visible: DialogService.busyVisible
        color: DialogService.busyMasked ? "#B3000000" : "transparent"
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: busyColumn.implicitWidth + 48
            height: busyColumn.implicitHeight + 48
            radius: 8
            color: "#E6222222"
            Column {
                id: busyColumn
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: DialogService.busyVisible
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: text.length > 0
                    text: DialogService.busyText
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: 20
                }
            }
        }
    }

    // The alert on top: modal, closed by its "OK" only.
    Rectangle {
        objectName: "alertMask"
        anchors.fill: parent
        visible: DialogService.alertVisible
        color: "#80000000"
        MouseArea { anchors.fill: parent }

        Rectangle {
            objectName: "alertBox"
            anchors.centerIn: parent
            width: Math.min(parent.width * 0.8, 520)
            height: column.implicitHeight + 48
            radius: 12
            color: "white"

            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 20

                Rectangle {
                    objectName: "alertIcon"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    radius: 32
                    color: DialogService.alertColor
                    Text {
                        anchors.centerIn: parent
                        text: DialogService.alertIsFailure ? "!" : DialogService.alertIsInfo ? "i" : "\u2713"
                        color: "white"
                        font.pixelSize: 36
                        font.bold: true
                    }
                }
                Text {
                    objectName: "alertText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: DialogService.alertText
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    color: "#222222"
                }
                Button {
                    objectName: "alertOk"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "OK"
                    onClicked: DialogService.acceptAlert()
                }
            }
        }
    }

    // The toast: dark, no mask, taps go through.
    Rectangle {
        objectName: "toast"
        visible: DialogService.toastVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: DialogService.toastPosition === DialogService.Top ? 48
           : DialogService.toastPosition === DialogService.Bottom ? parent.height - height - 48
           : (parent.height - height) / 2
        width: Math.min(toastText.implicitWidth + 48, parent.width * 0.8)
        height: toastText.implicitHeight + 28
        radius: 8
        color: "#E6222222"
        Text {
            id: toastText
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, host.width * 0.8 - 48)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: DialogService.toastText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 20
        }
    }
}
