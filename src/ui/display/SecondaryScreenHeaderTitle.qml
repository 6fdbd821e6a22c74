import QtQuick
import Kelth.Controls
import Kelth.Display

// The header's clock, read again every second while it stands.
KelthText {
    id: title
    objectName: "secondaryScreenClock"
    // The page's delivery (its theme colours).
    property var theme: null
    HeaderClock { id: clock }
    text: clock.text
    color: theme ? theme.textSelection : "#4A4A4A"
    font.pixelSize: 16 * DesignScale.fontFactor
}
