import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The settings' About tab: the product and its version.
Item {
    id: about
    objectName: "AboutView"
    property string versionText
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    Column {
        anchors.centerIn: parent
        width: parent.width - 80 * about.u
        spacing: 20 * about.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "KelthPOS Self Order"
            color: "#333333"
            font.pixelSize: 30 * DesignScale.fontFactor
            font.weight: Font.Medium
        }
        KelthText {
            objectName: "aboutVersion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: about.versionText
            color: Theme.primary
            font.pixelSize: 24 * DesignScale.fontFactor
        }
    }
}
