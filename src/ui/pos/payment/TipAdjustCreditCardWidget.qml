import QtQuick
import Kelth.Controls

// One card tender of the tip dialog: its number, paid amount and tips; the
// chosen one on the light primary colour.
Rectangle {
    id: card
    property string numberText
    property string paidText
    property string tipsText
    property bool chosen: false
    signal tapped()
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    width: 140 * wf
    height: rows.implicitHeight + 12 * hf
    radius: 4
    border.width: 1
    border.color: Theme.primaryDark
    color: chosen ? Theme.primaryLight : "white"

    Column {
        id: rows
        x: 6 * card.wf
        y: 6 * card.hf
        width: parent.width - 12 * card.wf
        spacing: 2 * card.hf
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            text: card.numberText
            color: Theme.primaryDark
            font.pixelSize: DesignScale.readable(16)
            font.weight: Font.DemiBold
        }
        KelthText {
            width: parent.width
            wrapMode: Text.Wrap
            text: card.paidText
            color: "black"
            font.pixelSize: DesignScale.readable(13)
            font.weight: Font.DemiBold
        }
        KelthText {
            width: parent.width
            wrapMode: Text.Wrap
            text: card.tipsText
            color: "black"
            font.pixelSize: DesignScale.readable(13)
            font.weight: Font.DemiBold
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }
}
