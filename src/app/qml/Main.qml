import QtQuick
import QtQuick.Window
import Kelth.Controls
import Kelth.App

// The main window (the frame of every front end).
Window {
    id: window
    required property BodyController body
    readonly property int windowId: 0
    // Pages lay out in these units; the front ends scale them to the window.
    readonly property size designSize: body.designSizeFor(width, height)

    width: 1920
    height: 1080
    visible: true
    title: "KelthPOS Terminal"

    Body {
        anchors.fill: parent
        controller: window.body
    }
    // Alerts, toasts and the busy overlay over the current screen.
    AlertHost {}
    // The staff's on-screen keyboard over all of it, while a field has the focus.
    FocusKeyboardBand {
        keyboard: window.body.keyboard
    }
}
