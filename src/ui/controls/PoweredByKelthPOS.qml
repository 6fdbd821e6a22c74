import QtQuick
import Kelth.Controls

// The kiosk's footer band with the maker's glyph.
Item {
    implicitWidth: band.implicitWidth
    implicitHeight: 50 * DesignScale.heightFactor + 20 * DesignScale.fontFactor
    Row {
        id: band
        anchors.horizontalCenter: parent.horizontalCenter
        height: 50 * DesignScale.heightFactor
        spacing: 20 * DesignScale.widthFactor
        KelthIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF355
            color: Theme.primary
            font.pixelSize: 40 * DesignScale.fontFactor
        }
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("labels.poweredBy")
            color: Theme.primary
            font.weight: Font.Medium
            font.pixelSize: 30 * DesignScale.fontFactor
        }
    }
}
