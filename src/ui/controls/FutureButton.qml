import QtQuick
import Kelth.Controls

// A filled button that runs its FutureAction; while it runs, a turning
// refresh symbol replaces the label and taps start nothing.
Button {
    id: button
    property FutureAction action: null
    readonly property bool busy: action !== null && action.busy

    content: busy ? refresh : null
    textColor: busy ? "transparent" : "white"
    onPressed: if (action) action.trigger()

    Component {
        id: refresh
        KelthIcon {
            objectName: "futureButtonBusy"
            codePoint: 0xF021  // refresh
            color: "white"
            font.pixelSize: button.fontSize
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: true
            }
        }
    }
}
