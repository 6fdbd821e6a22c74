import QtQuick
import Kelth.Controls

// A framed value that opens its editor when tapped.
Rectangle {
    id: box
    property string text
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    height: 56 * wf
    radius: 6
    border.width: 2
    border.color: Theme.primary
    color: tap.pressed ? Qt.rgba(0, 0, 0, 0.06) : "white"
    KelthText {
        objectName: box.objectName + "_text"
        anchors.fill: parent
        anchors.leftMargin: 12 * box.wf
        anchors.rightMargin: 12 * box.wf
        verticalAlignment: Text.AlignVCenter
        text: box.text
        elide: Text.ElideRight
        font.pixelSize: 22 * box.ff
        color: "#212121"
    }
    MouseArea { id: tap; anchors.fill: parent; onClicked: box.tapped() }
}
