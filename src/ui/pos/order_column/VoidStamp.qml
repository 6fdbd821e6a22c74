import QtQuick
import Kelth.Controls

PreviewStamp {
    objectName: "VoidStamp"
    width: 160; height: 100
    ink: "#EC5151"
    KelthText { anchors.centerIn: parent; text: "VOID"; color: "#EC5151"; font.pixelSize: 50 }
}
