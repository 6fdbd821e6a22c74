import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The kiosk's dialog frame with the on-screen keyboard: a transparent layer
// the size of the screen holding the dialog and, while `keyboardShown`, the
// keyboard band along the bottom edge typing into `field`. Open it in the
// kiosk's keyed slot, which the idle handling closes first.
Item {
    id: frame
    objectName: "DialogWithKeyboard"
    default property alias dialog: holder.data
    property bool keyboardShown: false
    property QtObject field: null
    implicitWidth: 1080 * DesignScale.widthFactor
    implicitHeight: 1920 * DesignScale.heightFactor

    Item {
        id: holder
        anchors.top: parent.top
        anchors.bottom: band.visible ? band.top : parent.bottom
        width: parent.width
    }
    Rectangle {
        id: band
        objectName: "dialogKeyboard"
        anchors.bottom: parent.bottom
        width: parent.width
        // A fifth of the screen, and on a short window as much as five rows of keys a finger tall take
        // (each inside its 5-unit margins); the dialog above gives way.
        height: Math.max(frame.height / 5, 5 * (DesignScale.minTapTarget + 10 * DesignScale.fontFactor) / 0.8)
        color: "#ECEFF1"
        visible: frame.keyboardShown
        VirtualKeyboard {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height * 0.8
            textColor: Theme.textSelection
            fontSize: 30 * DesignScale.fontFactor
            controller.target: frame.field
        }
    }
}
