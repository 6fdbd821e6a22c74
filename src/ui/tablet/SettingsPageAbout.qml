import QtQuick
import Kelth.Controls

// The settings' About section: the product's name and the running version.
Item {
    id: about
    objectName: "SettingsPageAbout"
    property string versionText
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 24 * about.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "KelthPOS Self Order"
            color: "#212121"
            font.pixelSize: 60 * about.u
            font.weight: Font.Medium
        }
        KelthText {
            objectName: "aboutVersion"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: about.versionText
            color: Theme.primary
            font.pixelSize: 48 * about.u
        }
    }
}
