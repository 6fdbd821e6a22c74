import QtQuick
import Kelth.Controls

// A glyph (none for 0) and a label side by side, the content of the
// footer's buttons. Within `maxWidth` (none: no limit) the glyph gives way
// when the label would not fit beside it on one line, and the label wraps.
Row {
    id: row
    property int icon: 0
    property string label
    property color ink: "white"
    property real size: 18
    property real maxWidth: -1
    readonly property real glyphRoom: glyph.implicitWidth + 8
    readonly property bool withGlyph: icon !== 0 && (maxWidth <= 0 || natural.advanceWidth + glyphRoom <= maxWidth)
    spacing: withGlyph ? 8 : 0
    KelthIcon {
        id: glyph
        visible: row.withGlyph
        codePoint: row.icon; color: row.ink; font.pixelSize: row.size; anchors.verticalCenter: parent.verticalCenter
    }
    TextMetrics { id: natural; text: row.label; font.pixelSize: row.size; font.bold: true }
    KelthText {
        width: row.maxWidth > 0 ? Math.min(Math.ceil(natural.advanceWidth) + 1, row.maxWidth - (row.withGlyph ? row.glyphRoom : 0))
                                : implicitWidth
        text: row.label; color: row.ink; font.pixelSize: row.size; font.bold: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        anchors.verticalCenter: parent.verticalCenter
    }
}
