import QtQuick
import Kelth.Controls

// One suggested tip: its percentage (percentage suggestions only) over its
// amount; filled with the theme's colour while it is the tip.
Rectangle {
    id: tile
    objectName: "CFDTipSuggestionButton"
    property string amountText
    property string percentText
    property bool selected: false
    property color primary: Theme.primary
    signal tapped()
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    width: Math.max(DesignScale.minTapTarget, 230 * u)
    height: width
    radius: 12 * u
    color: selected ? primary : "#F2F2F2"

    Column {
        anchors.centerIn: parent
        width: parent.width - 12 * tile.u
        spacing: 8 * tile.u
        KelthText {
            objectName: "tipPercent"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: tile.percentText.length > 0
            text: tile.percentText
            color: tile.selected ? "white" : "black"
            font.bold: true
            font.pixelSize: 44 * tile.ff
        }
        KelthText {
            objectName: "tipAmount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: tile.amountText
            color: tile.selected ? "white" : "black"
            font.pixelSize: 32 * tile.ff
        }
    }
    MouseArea { anchors.fill: parent; onClicked: tile.tapped() }
}
