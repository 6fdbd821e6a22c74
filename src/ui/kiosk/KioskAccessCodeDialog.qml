import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The settings access code: the passcode control whose Enter closes the
// dialog with the digits typed; a tap beside it closes it with none.
Rectangle {
    id: dialog
    objectName: "KioskAccessCodeDialog"
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool portrait: DesignScale.windowWidth <= DesignScale.windowHeight
    // Off portrait, what the control needs: its title, field, four rows of
    // keys with their gaps and Enter.
    readonly property real contentHeight: 100 * ff + 50 * hf + 60 * ff + 20 * hf + 120 * ff
                                          + 4 * 150 * ff + 5 * 24 * ff + 50 * hf + 120 * hf
    implicitWidth: 800 * wf
    implicitHeight: portrait ? 1300 * hf : Math.min(contentHeight, DesignScale.windowHeight)
    radius: 12 * ff
    clip: true

    PasscodeWidget {
        anchors.fill: parent
        radius: dialog.radius
        controller: PasscodeController {
            popOnEnter: true
            onEntered: (text) => dialog.done(text)
        }
    }
}
