import QtQuick
import Kelth.Controls

// Text of the shared controls: plain text unless a caller asks otherwise,
// so markup in names, notes and server messages shows as typed.
Text {
    textFormat: Text.PlainText
    color: "#222222"
}
