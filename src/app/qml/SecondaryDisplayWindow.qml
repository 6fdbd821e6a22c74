import QtQuick
import QtQuick.Window
import Kelth.Controls
import Kelth.App

// The presentation-display engine's window: one page per route.
Window {
    id: window
    required property SecondaryDisplayRouter router
    readonly property size designSize: Qt.size(1280, 720)

    width: 1280
    height: 720
    title: "KelthPOS Presentation Display"

    Loader {
        id: page
        anchors.fill: parent
        source: window.router.pageUrl
    }
    // Alerts, toasts and the busy overlay over the current screen.
    AlertHost {}
    Binding {
        target: page.item
        property: "text"
        value: window.router.missingText
        when: page.item !== null && page.item.objectName === "NoRoutePage"
    }
}
