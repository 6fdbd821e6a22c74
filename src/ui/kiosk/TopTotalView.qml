import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The framed total line of the payment pages.
Rectangle {
    id: view
    objectName: "TopTotalView"
    property real total: 0
    readonly property real u: DesignScale.widthFactor
    implicitWidth: 672 * u
    implicitHeight: line.implicitHeight + 40 * u
    radius: 20 * u
    color: "white"
    border.width: 8 * u
    border.color: Theme.primary

    KelthText {
        id: line
        objectName: "totalLine"
        anchors.centerIn: parent
        width: parent.width - 48 * view.u
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 24 * view.u
        text: I18n.tr("total") + " " + KioskShell.money(view.total)
        color: Theme.primary
        font.pixelSize: 80 * view.u
        font.weight: Font.ExtraBold
    }
}
