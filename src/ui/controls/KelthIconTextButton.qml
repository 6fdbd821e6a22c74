import QtQuick
import Kelth.Controls

// A KelthIcons glyph with its label below (or beside when horizontal). A
// disabled one takes no tap and shows its fill at 60% opacity.
StackedButton {
    id: button
    property int icon: 0
    property string text
    property bool isEnabled: true
    property real spacing: 0
    property real iconFontSize: 30
    property real textFontSize: 12
    property int fontWeight: Font.Normal
    property color textColor: foregroundColor
    property color fill: "transparent"
    // Above 0: the label's width, its text made smaller (to 60% at most) or
    // cut to fit it; else the label takes the width its text needs.
    property real textWidth: 0

    enabled: isEnabled
    backgroundColor: ControlRules.iconButtonBackground(fill, isEnabled)

    KelthIcon {
        codePoint: button.icon
        color: button.foregroundColor
        font.pixelSize: button.iconFontSize
    }
    Item { width: button.horizontal ? button.spacing : 1; height: button.horizontal ? 1 : button.spacing }
    KelthText {
        width: button.textWidth > 0 ? button.textWidth : implicitWidth
        text: button.text
        fontSizeMode: button.textWidth > 0 ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Math.ceil(button.textFontSize * 0.6)
        elide: button.textWidth > 0 ? Text.ElideRight : Text.ElideNone
        horizontalAlignment: Text.AlignHCenter
        color: button.textColor
        font.pixelSize: button.textFontSize
        font.weight: button.fontWeight
    }
}
