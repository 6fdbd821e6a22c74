import QtQuick
import Kelth.Controls

// Text of the shared controls: plain text unless a caller asks otherwise,
// so markup in names, notes and server messages shows as typed. Never
// smaller than the readable floor, however small the window.
Text {
    textFormat: Text.PlainText
    color: "#222222"
    Component.onCompleted: DesignScale.keepReadable(this)
}
