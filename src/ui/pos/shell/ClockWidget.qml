import QtQuick
import Kelth.Controls

// The app bar's clock; its text comes from the app bar's controller.
KelthText {
    objectName: "ClockWidget"
    font.pixelSize: 16
    font.weight: Font.Medium
}
