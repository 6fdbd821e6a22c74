import QtQuick
import QtQuick.Window
import Kelth.Controls
import Kelth.Display
import Kelth.App

// The presentation-display engine's window: one page per route, fed the
// staff side's deliveries one at a time.
Window {
    id: window
    required property SecondaryDisplayRouter router
    readonly property size designSize: Qt.size(1280, 720)
    readonly property string locale: DisplayContext.locale

    width: 1280
    height: 720
    color: "white"
    title: "KelthPOS Presentation Display"

    Loader {
        id: page
        objectName: "routePage"
        anchors.fill: parent
        source: window.router.pageUrl
    }
    Connections {
        target: page.item
        ignoreUnknownSignals: true
        function onCloseRequested() { window.router.back() }
    }
    // The pages' footers step aside while the platform's keyboard shows.
    Binding {
        target: DisplayContext.keyboard
        property: "shown"
        value: Qt.inputMethod.visible
    }
    Connections {
        target: window.router
        function onDataChanged() {
            if (page.item && typeof page.item.receive === "function")
                page.item.receive(window.router.data)
        }
    }
    // Alerts, toasts, body dialogs and the busy overlay over the current screen.
    AlertHost {}
    Binding {
        target: page.item
        property: "text"
        value: window.router.missingText
        when: page.item !== null && page.item.objectName === "NoRoutePage"
    }
}
