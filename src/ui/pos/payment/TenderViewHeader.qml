import QtQuick
import Kelth.Controls
import Kelth.Pos

// A tender view's title bar with its close icon.
Rectangle {
    id: bar
    property string title
    property string closeName
    signal close()
    width: parent ? parent.width : 0
    height: Math.max(64 * DesignScale.heightFactor, 44)  // the close stays a finger wide
    color: Theme.primary
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 2 * (closeArea.width + 8)
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        elide: Text.ElideRight
        text: bar.title
        color: "white"
        font.pixelSize: DesignScale.readable(22)
        font.weight: Font.Bold
    }
    Item {
        id: closeArea
        objectName: bar.closeName
        anchors.right: parent.right
        width: Math.max(48, parent.height)
        height: parent.height
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 62138
            color: "white"
            font.pixelSize: Math.max(20, 30 * DesignScale.fontFactor)
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.close()
        }
    }
}
