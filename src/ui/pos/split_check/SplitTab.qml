import QtQuick
import Kelth.Controls

// One split method's tab: underlined, the selected one bold in the primary colour.
Item {
    id: tab
    property string title
    property bool selected: false
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    width: Math.max(240 * wf, label.implicitWidth + 40 * wf)
    height: 80 * DesignScale.heightFactor

    KelthText {
        id: label
        anchors.centerIn: parent
        text: tab.title
        color: tab.selected ? Theme.primary : "#616161"
        font.pixelSize: 32 * tab.ff
        font.bold: tab.selected
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: (tab.selected ? 5 : 2) * tab.wf
        color: tab.selected ? Theme.primary : "#BDBDBD"
    }
    MouseArea { anchors.fill: parent; onClicked: tab.tapped() }
}
