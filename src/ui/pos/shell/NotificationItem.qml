import QtQuick
import Kelth.Controls

// One notification row: unread marker, title over description, time.
Item {
    id: row
    property var notification: ({})
    signal pressed()
    implicitHeight: content.implicitHeight + 32 + 1

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 1
        color: "#F0F8F8"
        radius: 1
    }
    Row {
        id: content
        x: 8 + 5
        y: 16
        width: row.width - 26
        spacing: 0
        KelthIcon {
            y: 6
            codePoint: 0xF32B
            font.pixelSize: 10
            color: row.notification.isRead ? "transparent" : Theme.primary
        }
        Item { width: 8; height: 1 }
        Column {
            width: content.width - 18 - time.implicitWidth - 8
            KelthText {
                width: parent.width
                wrapMode: Text.Wrap
                text: row.notification.title || ""
                color: "black"
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            KelthText {
                width: parent.width
                wrapMode: Text.Wrap
                text: row.notification.description || ""
                color: "black"
                font.pixelSize: 14
            }
        }
        Item { width: 8; height: 1 }
        KelthText {
            id: time
            text: row.notification.time || ""
            color: "black"
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.primary
    }
    MouseArea {
        anchors.fill: parent
        enabled: !row.notification.isRead
        onClicked: row.pressed()
    }
}
