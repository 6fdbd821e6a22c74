import QtQuick
import Kelth.Controls

// One tab of the payout page; the selected one is underlined.
Item {
    id: tab
    property string title
    property bool selected: false
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    width: Math.max(260 * wf, label.implicitWidth + 40 * wf)
    height: 70 * wf

    KelthText {
        id: label
        anchors.centerIn: parent
        text: tab.title
        color: tab.selected ? Theme.primary : "#616161"
        font.pixelSize: 32 * tab.wf
        font.bold: tab.selected
    }
    Rectangle {
        visible: tab.selected
        anchors.bottom: parent.bottom
        width: parent.width
        height: 5 * tab.wf
        color: Theme.primary
    }
    TapArea { onClicked: tab.tapped() }
}
