import QtQuick
import Kelth.Controls
import Kelth.Pos

// The bell with the unread count; pressing it opens or closes the panel.
Item {
    id: bell
    objectName: "NotificationIconBadge"
    property NotificationBadgeController controller: NotificationBadgeController {}
    implicitWidth: glyph.implicitWidth + 20
    width: implicitWidth
    implicitHeight: 64

    Component.onCompleted: controller.attach(PosShell)

    KelthIcon {
        id: glyph
        anchors.centerIn: parent
        codePoint: 0xF3D0
        color: "white"
        font.pixelSize: 35
    }
    Rectangle {
        objectName: "notificationCount"
        visible: bell.controller.count >= 1
        anchors.top: parent.top
        anchors.topMargin: 4
        anchors.right: parent.right
        anchors.rightMargin: 8
        width: Math.max(14, countText.implicitWidth + 4)
        height: 14
        radius: 7
        color: "red"
        KelthText {
            id: countText
            anchors.centerIn: parent
            text: bell.controller.count
            color: "white"
            font.pixelSize: 10
        }
    }
    MouseArea { anchors.fill: parent; onClicked: bell.controller.pressed() }
}
