import QtQuick
import Kelth.Controls
import Kelth.Display

// The order page's footer bar: the maker's logo, its line and the support
// number, scaled down as a whole to fit the bar.
Rectangle {
    id: footer
    objectName: "secondaryScreenFooter"
    height: 45 * DesignScale.heightFactor
    Behavior on color { ColorAnimation { duration: DisplayContext.themeAnimationMs } }

    Row {
        id: band
        anchors.centerIn: parent
        spacing: 40
        scale: Math.min(1, footer.height / Math.max(1, implicitHeight), footer.width / Math.max(1, implicitWidth))
        Item {
            width: logo.implicitWidth
            height: logo.implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            // A white outline under the filled glyph.
            KelthIcon {
                id: logo
                codePoint: 0xF355
                font.pixelSize: 50
                color: "#2E4371"
                style: Text.Outline
                styleColor: "white"
            }
        }
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("secondaryScreen.poweredBy")
            color: "white"
            font.pixelSize: 20
        }
        KelthText {
            objectName: "footerSupportPhone"
            anchors.verticalCenter: parent.verticalCenter
            text: DisplayContext.supportPhone
            color: "white"
            font.pixelSize: 20
        }
    }
}
