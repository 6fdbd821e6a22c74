import QtQuick
import QtQuick.Window
import Kelth.Controls
import Kelth.Display

// The card glyph and the swipe prompt, centred; sized by the screen's height.
Item {
    id: content
    objectName: "CustomerFacingDisplaySwipeCardContent"
    property color primary: Theme.primary
    readonly property real screenHeight: Window.window ? Window.window.height : 1080

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 20 * DesignScale.heightFactor
        KelthIcon {
            objectName: "swipeCardGlyph"
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 62289
            color: content.primary
            font.pixelSize: Math.max(1, content.screenHeight / 10)
        }
        KelthText {
            objectName: "swipeCardPrompt"
            width: parent.width - 80 * DesignScale.widthFactor
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("customerDisplay.swipeOrInsert")
            color: "#333333"
            font.pixelSize: Math.max(1, content.screenHeight / 20)
        }
    }
}
