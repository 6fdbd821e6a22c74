import QtQuick
import Kelth.Controls
import Kelth.Pos

// One card line: the card box (the "NEW" badge on a new card), the reload
// button, the history button (greyed out for a new card) and delete.
Item {
    id: item
    property var line: ({})
    signal reload()
    signal remove()
    signal history()
    readonly property real sf: DesignScale.fontFactor
    height: Math.max(60, 88 * sf)

    Row {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            width: item.width * 0.5 - 12 * item.sf
            height: parent.height
            radius: 8
            color: Theme.primaryContainer
            border.color: Theme.primary
            KelthText {
                anchors.left: parent.left
                anchors.leftMargin: 16 * item.sf
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.68
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideLeft
                text: item.line.cardText || ""
                font.pixelSize: Math.max(15, 22 * item.sf)
                font.bold: true
                color: "#222222"
            }
            KelthText {
                anchors.right: parent.right
                anchors.rightMargin: 16 * item.sf
                anchors.verticalCenter: parent.verticalCenter
                text: item.line.balanceText || ""
                font.pixelSize: Math.max(15, 22 * item.sf)
                color: "#222222"
            }
            Rectangle {
                objectName: "giftCardNewBadge"
                visible: item.line.isNew === true
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.topMargin: -8 * item.sf
                anchors.leftMargin: 12 * item.sf
                width: badge.implicitWidth + 16 * item.sf
                height: 24 * item.sf
                radius: 4
                color: "#D32F2F"
                KelthText {
                    id: badge
                    anchors.centerIn: parent
                    text: "NEW"
                    color: "white"
                    font.pixelSize: 14 * item.sf
                    font.bold: true
                }
            }
        }
        Item { width: 12 * item.sf; height: 1 }
        Rectangle {
            objectName: "giftCardReload"
            width: item.width * 0.28
            height: parent.height
            radius: 8
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 16 * item.sf
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: item.line.reloadText || ""
                color: "white"
                font.pixelSize: Math.max(15, 22 * item.sf)
            }
            MouseArea { anchors.fill: parent; onClicked: item.reload() }
        }
        Item {
            objectName: "giftCardHistory"
            width: item.width * 0.12
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF3EE
                color: item.line.isNew ? "#BBBBBB" : Theme.primary
                font.pixelSize: 36 * item.sf
            }
            MouseArea { anchors.fill: parent; enabled: !item.line.isNew; onClicked: item.history() }
        }
        Item {
            objectName: "giftCardRemove"
            width: item.width * 0.1
            height: parent.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2C6
                color: "#D32F2F"
                font.pixelSize: 34 * item.sf
            }
            MouseArea { anchors.fill: parent; onClicked: item.remove() }
        }
    }
}
