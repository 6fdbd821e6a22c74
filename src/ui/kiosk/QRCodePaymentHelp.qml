import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// How to pay by QR code: the picture on a transparent card; a tap beside it
// closes it.
Rectangle {
    id: card
    objectName: "QRCodePaymentHelp"
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 800 * u
    implicitHeight: 800 * u
    radius: 20 * u
    color: "transparent"
    clip: true
    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/qrcHelp.png"
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 800
    }
}
