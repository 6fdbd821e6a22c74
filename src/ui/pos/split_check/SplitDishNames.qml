import QtQuick
import Kelth.Controls

// A line's name with its variant and, under it, up to three small lines
// (modifiers, requests, combo items).
Column {
    id: names
    property string name
    property var options: []
    readonly property real ff: DesignScale.fontFactor

    KelthText {
        width: names.width
        wrapMode: Text.Wrap
        text: names.name
        font.pixelSize: DesignScale.readable(24)
    }
    Repeater {
        model: names.options
        KelthText {
            required property string modelData
            width: names.width
            wrapMode: Text.Wrap
            text: modelData
            color: "#616161"
            font.pixelSize: DesignScale.readable(18)
        }
    }
}
