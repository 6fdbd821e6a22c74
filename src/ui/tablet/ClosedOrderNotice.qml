import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The closed-order notice: "kiosk.orderClosed" and one button counting from
// 5 to 0. The shell's 6-second timer closes it; the button goes home first.
Rectangle {
    id: card
    objectName: "ClosedOrderNotice"
    signal done(var value)
    property QtObject shell: null
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 900 * u
    implicitHeight: 460 * u
    radius: 24 * u
    color: "white"

    KelthText {
        objectName: "closedOrderText"
        anchors.top: parent.top
        anchors.bottom: ok.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 48 * card.u
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 20 * card.u
        text: I18n.tr("kiosk.orderClosed")
        color: "#222222"
        font.pixelSize: 48 * card.u
        font.weight: Font.Bold
    }
    Rectangle {
        id: ok
        objectName: "closedOrderOk"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48 * card.u
        width: 360 * card.u
        height: 110 * card.u
        radius: 20 * card.u
        color: Theme.primaryDark
        KelthText {
            objectName: "closedOrderOkLabel"
            anchors.centerIn: parent
            width: parent.width - 24 * card.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "OK (" + (card.shell ? card.shell.noticeSeconds : 0) + "s)"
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
