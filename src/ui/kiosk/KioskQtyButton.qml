import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The remove or add button under an option or combo tile; greyed and
// refusing taps while not active.
Rectangle {
    id: button
    property real u: DesignScale.widthFactor
    property bool active: true
    property bool plus: true
    signal clicked()
    radius: 10 * u
    color: plus ? Theme.secondary : "#E0E0E0"
    opacity: active ? 1 : 0.4
    KelthIcon {
        anchors.centerIn: parent
        codePoint: button.plus ? 62228 : 62238
        color: button.plus ? "white" : "#555555"
        font.pixelSize: 32 * button.u
    }
    MouseArea {
        anchors.fill: parent
        enabled: button.active
        onClicked: button.clicked()
    }
}
