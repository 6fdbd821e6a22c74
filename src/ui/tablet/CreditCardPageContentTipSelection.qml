import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One tip tile: the percent (when the suggestion has one) over the amount.
Rectangle {
    id: tile
    property string percent
    property string amount
    property bool highlighted: false
    signal tapped()
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property color ink: highlighted ? "white" : "#4A4A4A"
    width: 326 * u
    height: width
    radius: 10 * u
    color: highlighted ? Theme.primary : "#F2F2F2"

    Column {
        anchors.centerIn: parent
        width: parent.width - 24 * tile.u
        spacing: 12 * tile.u
        KelthText {
            objectName: tile.objectName + "Percent"
            visible: tile.percent.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.percent
            color: tile.ink
            font.pixelSize: 72 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
        KelthText {
            objectName: tile.objectName + "Amount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            text: tile.amount
            color: tile.ink
            font.pixelSize: 48 * DesignScale.fontFactor
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
    }
}
