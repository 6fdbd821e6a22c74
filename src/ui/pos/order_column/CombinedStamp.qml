import QtQuick
import Kelth.Controls

PreviewStamp {
    id: stamp
    objectName: "CombinedStamp"
    property string stampText
    width: 200; height: 100
    ink: "#757575"
    Column {
        anchors.centerIn: parent
        KelthText { anchors.horizontalCenter: parent.horizontalCenter; text: "COMBINED"; color: "#757575"; font.pixelSize: 28 }
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 160; height: 1; color: "#757575" }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 170
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: stamp.stampText
            color: "#757575"
            font.pixelSize: 14
        }
    }
}
