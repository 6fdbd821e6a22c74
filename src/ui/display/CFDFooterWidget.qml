import QtQuick
import Kelth.Controls
import Kelth.Display

// The band under the order view: the maker's logo, its line and the support
// number of the installation, 40 units apart.
Rectangle {
    id: footer
    objectName: "CFDFooterWidget"
    height: 70 * DesignScale.heightFactor

    Row {
        anchors.centerIn: parent
        spacing: 40 * DesignScale.widthFactor
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: logo.implicitWidth
            height: logo.implicitHeight
            // The white outline (stroke 3) drawn first, the filled glyph on top.
            Repeater {
                model: 8
                KelthIcon {
                    required property int index
                    x: 1.5 * Math.cos(index * Math.PI / 4)
                    y: 1.5 * Math.sin(index * Math.PI / 4)
                    codePoint: 62293
                    font.pixelSize: logo.font.pixelSize
                    color: "white"
                    style: Text.Outline
                    styleColor: "white"
                }
            }
            KelthIcon {
                id: logo
                objectName: "footerLogo"
                codePoint: 62293
                font.pixelSize: 50 * DesignScale.fontFactor
                color: "#2E4371"
            }
        }
        KelthText {
            objectName: "footerPoweredBy"
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("secondaryScreen.poweredBy")
            color: "white"
            font.pixelSize: DesignScale.readable(20)
        }
        KelthText {
            objectName: "footerSupportPhone"
            anchors.verticalCenter: parent.verticalCenter
            text: DisplayContext.supportPhone
            color: "white"
            font.pixelSize: DesignScale.readable(20)
        }
    }
}
