import QtQuick
import Kelth.Controls
import Kelth.Pos

// The seat preview: the table with its numbered seats around it, plus and
// minus, and "confirm", which closes with the count.
Rectangle {
    id: preview
    objectName: "SeatPreview"
    required property SeatPreviewController controller
    signal done(var value)
    implicitWidth: 600
    implicitHeight: 60 + 400 + 70 + 20
    radius: 4
    color: "white"
    clip: true

    Rectangle {
        id: band
        width: parent.width
        height: 60
        radius: 4
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("preview"); color: "white"; font.pixelSize: 25 }
    }
    Column {
        x: 20
        y: band.height + 20
        spacing: 10
        Rectangle {
            objectName: "seatPlus"
            width: 40; height: 40
            color: Theme.primary
            opacity: preview.controller.canAdd ? 1 : 0.4
            KelthIcon { anchors.centerIn: parent; codePoint: 0xF314; color: "white"; font.pixelSize: 20 }
            MouseArea { anchors.fill: parent; enabled: preview.controller.canAdd; onClicked: preview.controller.plus() }
        }
        Rectangle {
            objectName: "seatMinus"
            width: 40; height: 40
            color: "white"
            border.color: Theme.primary
            opacity: preview.controller.canRemove ? 1 : 0.4
            KelthIcon { anchors.centerIn: parent; codePoint: 0xF31E; color: Theme.primary; font.pixelSize: 20 }
            MouseArea { anchors.fill: parent; enabled: preview.controller.canRemove; onClicked: preview.controller.minus() }
        }
    }
    Item {
        id: circle
        objectName: "CircularLayout"
        x: 80
        y: band.height
        width: parent.width - 100
        height: 400
        Rectangle {
            anchors.centerIn: parent
            width: 100; height: 100
            radius: 4
            color: Theme.primaryDark
            KelthText {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: preview.controller.tableName
                color: "white"
                font.pixelSize: 24
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
            }
        }
        Repeater {
            model: preview.controller.positions
            Rectangle {
                required property var modelData
                objectName: "CircleNumber" + modelData.number
                width: 50; height: 50
                radius: 25
                x: circle.width / 2 + modelData.x - 25
                y: circle.height / 2 + modelData.y - 25
                color: "white"
                border.width: 2
                border.color: Theme.primaryDark
                KelthText { anchors.centerIn: parent; text: modelData.number; color: Theme.primaryDark; font.pixelSize: 20 }
            }
        }
    }
    Rectangle {
        objectName: "seatConfirm"
        anchors.horizontalCenter: circle.horizontalCenter
        anchors.top: circle.bottom
        width: 260; height: 50
        radius: 4
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("confirm"); color: "white"; font.pixelSize: 25 }
        MouseArea { anchors.fill: parent; onClicked: preview.done(preview.controller.count) }
    }
}
