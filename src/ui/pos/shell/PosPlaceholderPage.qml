import QtQuick
import Kelth.Controls
import Kelth.Pos

// A route whose page is not built yet: the page frame with the app bar, so
// home and back lead out, and a line saying so.
PosMainContent {
    id: page
    property string title
    showBackButton: true

    Rectangle {
        anchors.fill: parent
        color: "#f4f4f4"
        Column {
            anchors.centerIn: parent
            spacing: 16 * DesignScale.fontFactor
            KelthText {
                objectName: "placeholderTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.title
                color: "#333333"
                font.pixelSize: 32 * DesignScale.fontFactor
            }
            KelthText {
                objectName: "placeholderText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: I18n.tr("notAvailableYet")
                color: "#666666"
                font.pixelSize: 24 * DesignScale.fontFactor
            }
        }
    }
}
