import QtQuick
import QtQuick.Window
import Kelth.Controls
import Kelth.Display

// The customer-display window on the second screen.
Window {
    id: window
    property int windowId: 0
    property var theme
    property var adImages: []
    // The page's controller, made with the window's context.
    property CustomerDisplayController controller: null
    readonly property size designSize: Qt.size(1920, 1080)

    width: 1920
    height: 1080
    title: "KelthPOS Customer Display"

    CustomerFacingDisplayPage {
        anchors.fill: parent
        adImages: window.adImages
        theme: window.theme
        controller: window.controller
    }
    // Alerts, toasts and the busy overlay over the current screen.
    AlertHost {}
}
