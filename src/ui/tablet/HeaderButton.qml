import QtQuick
import Kelth.Controls

// A header button: a white icon over its white label, one tap area.
Item {
    id: button
    property int codePoint
    property string label
    property int badge: 0
    signal clicked()
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: Math.max(icon.implicitWidth, text.implicitWidth) + 20 * DesignScale.widthFactor
    height: parent ? parent.height : 0

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 6 * button.ff
        KelthIcon {
            id: icon
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: button.codePoint
            color: "white"
            font.pixelSize: 70 * button.ff
            Rectangle {
                objectName: "headerBadge"
                visible: button.badge > 0
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -width / 2
                width: Math.max(badgeText.implicitWidth + 16 * button.ff, height)
                height: 44 * button.ff
                radius: height / 2
                color: "red"
                KelthText {
                    id: badgeText
                    objectName: "headerBadgeText"
                    anchors.centerIn: parent
                    text: button.badge
                    color: "white"
                    font.pixelSize: 26 * button.ff
                    font.bold: true
                }
            }
        }
        KelthText {
            id: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: button.label
            color: "white"
            font.pixelSize: 26 * button.ff
        }
    }
    MouseArea { anchors.fill: parent; onClicked: button.clicked() }
}
