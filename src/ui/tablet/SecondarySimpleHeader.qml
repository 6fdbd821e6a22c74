import QtQuick
import Kelth.Controls

// A white bar 170 units high with the title centred in bold in the primary
// colour and a grey line under it.
Rectangle {
    id: bar
    objectName: "SecondarySimpleHeader"
    property string title
    width: parent ? parent.width : 0
    height: 170 * DesignScale.heightFactor
    color: "white"
    KelthText {
        anchors.centerIn: parent
        width: parent.width - 120 * DesignScale.widthFactor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        color: Theme.primary
        font.bold: true
        font.pixelSize: 48 * DesignScale.fontFactor
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: "#DDDDDD" }
}
