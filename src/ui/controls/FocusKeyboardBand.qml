import QtQuick
import Kelth.Controls

// The band of the staff's on-screen keyboard at the foot of the window,
// over the pages and their dialogs, while a text field has the focus.
Rectangle {
    id: band
    objectName: "focusKeyboard"
    property FocusKeyboard keyboard: null
    readonly property bool numeric: !!keyboard && keyboard.numeric
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: (numeric ? 320 : 380) * hf
    visible: !!keyboard && keyboard.shown
    color: "#ECEFF1"
    z: 1000

    // Taps on the band never reach what lies below it.
    MouseArea { anchors.fill: parent }
    Rectangle {
        objectName: "focusKeyboardClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8 * band.hf
        width: 110 * band.wf
        height: 44 * band.hf
        radius: 6
        color: "white"
        border.color: "#B0BEC5"
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 0xF2BA  // close
            color: Theme.textSelection
            font.pixelSize: 28 * band.hf
        }
        MouseArea {
            anchors.fill: parent
            onClicked: if (band.keyboard) band.keyboard.hide()
        }
    }
    VirtualKeyboard {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: (band.numeric ? band.width * 0.3 : 20 * band.wf)
        anchors.rightMargin: (band.numeric ? band.width * 0.3 : 20 * band.wf)
        anchors.bottomMargin: 10 * band.hf
        height: band.height - 70 * band.hf
        controller.layout: band.numeric ? VirtualKeyboardController.Numeric : VirtualKeyboardController.Alphanumeric
        controller.target: band.keyboard ? band.keyboard.sink : null
        controller.focusTarget: band.keyboard ? band.keyboard.target : null
    }
}
