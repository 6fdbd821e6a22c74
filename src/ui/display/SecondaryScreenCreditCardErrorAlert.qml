import QtQuick
import Kelth.Controls

// The card flows' error alert: a picture over the message, no buttons; its
// opener closes it.
Rectangle {
    id: alert
    objectName: "SecondaryScreenCreditCardErrorAlert"
    property string imageName: "warning"
    property string message
    signal done(var value)
    readonly property real u: DesignScale.widthFactor
    radius: 10 * u
    color: "white"
    implicitWidth: 600 * u
    implicitHeight: column.implicitHeight + 100 * u

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 80 * alert.u
        spacing: 24 * alert.u
        Image {
            objectName: "cardErrorImage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120 * alert.u
            height: width
            fillMode: Image.PreserveAspectFit
            source: "qrc:/assets/images/" + alert.imageName + ".png"
        }
        KelthText {
            objectName: "cardErrorMessage"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr(alert.message)
            color: "#4A4A4A"
            font.pixelSize: 30 * DesignScale.fontFactor
        }
    }
}
