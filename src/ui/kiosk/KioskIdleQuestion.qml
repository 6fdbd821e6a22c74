import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The idle question: "kiosk.youThere", its seconds to go and one "yes".
Rectangle {
    id: card
    objectName: "KioskIdleQuestion"
    signal done(var value)
    property QtObject idle: null
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 716 * u
    implicitHeight: 396 * u
    radius: 24 * u
    color: "white"

    KelthText {
        objectName: "kioskIdleText"
        anchors.top: parent.top
        anchors.bottom: countdown.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 40 * card.u
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 20 * card.u
        text: I18n.tr("kiosk.youThere")
        color: "#222222"
        font.pixelSize: 52 * card.u
        font.weight: Font.Bold
    }
    KelthText {
        id: countdown
        objectName: "kioskIdleCountdown"
        anchors.bottom: yes.top
        anchors.bottomMargin: 20 * card.u
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !!card.idle
        text: card.idle ? String(card.idle.secondsLeft) : ""
        color: Theme.primary
        font.pixelSize: 56 * card.u
        font.weight: Font.Bold
    }
    Rectangle {
        id: yes
        objectName: "kioskIdleYes"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40 * card.u
        width: 320 * card.u
        height: 100 * card.u
        radius: 20 * card.u
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 24 * card.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: I18n.tr("yes")
            color: "white"
            font.pixelSize: 40 * card.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: card.done(true)
        }
    }
}
