import QtQuick
import Kelth.Controls
import Kelth.Pos

// Type, number, table, guests and server of the previewed order.
Rectangle {
    id: header
    required property OrderHistoryPreview preview
    readonly property real sf: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    implicitHeight: 76 * hf
    color: Theme.primaryLight

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 10 * header.sf
        spacing: 6 * header.sf
        Repeater {
            model: header.preview.header
            delegate: Column {
                required property var modelData
                width: 100 * header.sf
                spacing: 4
                KelthText { width: parent.width; elide: Text.ElideRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: parent.modelData.caption; font.pixelSize: DesignScale.readable(13); color: Theme.primaryDark }
                KelthText { width: parent.width; elide: Text.ElideRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9; text: parent.modelData.value; font.pixelSize: DesignScale.readable(18); font.weight: Font.DemiBold; color: Theme.primaryDark }
            }
        }
    }
}
