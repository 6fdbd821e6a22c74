import QtQuick
import Kelth.Controls

// A title bar 70 units high in the primary colour: the back icon at its start
// and the title centred in white.
Rectangle {
    id: bar
    objectName: "LandscapeModeSimpleHeader"
    property string title
    signal back()
    readonly property real hf: DesignScale.heightFactor
    width: parent ? parent.width : 0
    height: 70 * hf
    color: Theme.primary

    KelthIcon {
        objectName: "simpleHeaderBack"
        anchors.left: parent.left
        anchors.leftMargin: 24 * DesignScale.widthFactor
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF358
        color: "white"
        font.pixelSize: 40 * bar.hf
        // A finger's width on a small window too.
        MouseArea {
            anchors.centerIn: parent
            width: Math.max(parent.width + 40 * bar.hf, 48)
            height: Math.max(parent.height + 40 * bar.hf, 48)
            onClicked: bar.back()
        }
    }
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 300 * DesignScale.widthFactor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        color: "white"
        font.pixelSize: 34 * DesignScale.fontFactor
    }
}
