import QtQuick
import Kelth.Controls

PreviewStamp {
    objectName: "PaidStamp"
    width: 140; height: 100
    ink: Theme.primary
    Column {
        anchors.centerIn: parent
        KelthText { anchors.horizontalCenter: parent.horizontalCenter; text: "PAID"; color: Theme.primary; font.pixelSize: 40; font.weight: Font.DemiBold }
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 100; height: 1; color: Theme.primary }
        KelthText { anchors.horizontalCenter: parent.horizontalCenter; text: "Thank You"; color: Theme.primary; font.pixelSize: 18 }
    }
}
