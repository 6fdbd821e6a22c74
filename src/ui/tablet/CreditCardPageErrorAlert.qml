import QtQuick
import Kelth.Controls
import Kelth.Tablet

// A declined card charge: the picture, the terminal's message (looked up as
// a translation key) and the counting OK; its opener closes it.
Rectangle {
    id: card
    objectName: "CreditCardPageErrorAlert"
    signal done(var value)
    property TabletCardFailureDialog controller: null
    readonly property var countdown: controller ? controller.countdown : null
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 900 * u
    implicitHeight: body.implicitHeight + 2 * 48 * u
    radius: 24 * u
    color: "white"

    Column {
        id: body
        anchors.centerIn: parent
        width: parent.width - 96 * card.u
        spacing: 36 * card.u
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160 * card.u
            height: width
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 256
            source: card.controller ? "qrc:/assets/images/" + card.controller.icon + ".png" : ""
        }
        KelthText {
            objectName: "cardErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.controller ? I18n.tr(card.controller.message) : ""
            color: "#222222"
            font.pixelSize: 44 * DesignScale.fontFactor
        }
        Button {
            objectName: "cardErrorOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 400 * card.u
            height: Math.max(110 * card.u, DesignScale.minTapTarget)
            text: card.countdown ? card.countdown.label : ""
            fontSize: 40 * DesignScale.fontFactor
            bold: true
            backgroundColor: Theme.primary
            borderColor: Theme.primary
            onPressed: if (card.countdown) card.countdown.tap()
        }
    }
}
