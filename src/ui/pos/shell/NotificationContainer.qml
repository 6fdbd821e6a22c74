import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Pos

// The notifications panel on the right of the page; a tap beside it closes it.
Item {
    id: panel
    objectName: "NotificationContainer"
    property NotificationsController controller: NotificationsController {}

    Component.onCompleted: controller.attach(PosShell)

    MouseArea {
        anchors.left: parent.left
        anchors.right: column.left
        height: parent.height
        onClicked: panel.controller.close()
    }

    Rectangle {
        id: column
        objectName: "notificationsPanel"
        anchors.right: parent.right
        width: 450
        height: parent.height
        color: "white"
        // Taps on the panel (its header among them) stay on the panel.
        MouseArea { anchors.fill: parent }
        Rectangle { width: 1; height: parent.height; color: Theme.primary }

        Rectangle {
            id: header
            objectName: "notificationsHeader"
            width: parent.width
            height: 50
            color: Theme.primary
            KelthIcon {
                objectName: "notificationsClose"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 8; rightPadding: 8; topPadding: 4; bottomPadding: 4
                codePoint: 0xF3D1
                color: "white"
                font.pixelSize: 24
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: panel.controller.close() }
            }
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("notifications.notifications")
                color: "white"
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                KelthIcon {
                    objectName: "notificationsHistory"
                    codePoint: 0xF3EE
                    color: panel.controller.history ? Theme.primaryDark : "white"
                    font.pixelSize: 24
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: panel.controller.toggleHistory() }
                }
                KelthIcon {
                    objectName: "notificationsFilter"
                    codePoint: 0xF3A4
                    color: "white"
                    font.pixelSize: 24
                    MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: panel.controller.toggleFilters() }
                }
            }
        }

        ListView {
            id: list
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.leftMargin: 1
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            model: panel.controller.notifications
            delegate: NotificationItem {
                required property var modelData
                required property int index
                objectName: "notification_" + modelData.id
                width: list.width
                notification: modelData
                onPressed: panel.controller.pressed(index)
            }
        }

        Rectangle {
            objectName: "notificationsFilterBox"
            visible: panel.controller.filterBox
            anchors.top: header.bottom
            anchors.right: parent.right
            width: filterColumn.implicitWidth + 16
            height: filterColumn.implicitHeight + 16
            color: "white"
            border.color: "grey"
            radius: 4
            Column {
                id: filterColumn
                x: 8
                y: 8
                Repeater {
                    model: panel.controller.filterLabels
                    delegate: CheckBox {
                        required property string modelData
                        required property int index
                        text: modelData
                        checked: panel.controller.filters[index]
                        onToggled: panel.controller.setFilter(index, checked)
                    }
                }
            }
        }
    }
}
