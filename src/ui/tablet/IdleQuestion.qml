import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The idle question: "kiosk.youThere" and one "yes"; silence is the no.
Rectangle {
    id: card
    objectName: "IdleQuestion"
    signal done(var value)
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 900 * u
    implicitHeight: 420 * u
    radius: 24 * u
    color: "white"

    KelthText {
        objectName: "idleQuestionText"
        anchors.top: parent.top
        anchors.bottom: yes.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 48 * card.u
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
    Rectangle {
        id: yes
        objectName: "idleQuestionYes"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48 * card.u
        width: 360 * card.u
        height: 110 * card.u
        radius: 20 * card.u
        color: "white"
        border.width: 2 * card.u
        border.color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 24 * card.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: I18n.tr("yes")
            color: Theme.primary
            font.pixelSize: 40 * card.u
            font.weight: Font.Bold
        }
        MouseArea {
            anchors.fill: parent
            onClicked: card.done(true)
        }
    }
}
