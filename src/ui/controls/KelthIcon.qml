import QtQuick
import Kelth.Controls

// A glyph of the icon font KelthIcons, given by its code point.
Text {
    property int codePoint: 0
    font.family: "KelthIcons"
    textFormat: Text.PlainText
    text: codePoint > 0 ? String.fromCodePoint(codePoint) : ""
    Component.onCompleted: DesignScale.keepReadable(this)
}
