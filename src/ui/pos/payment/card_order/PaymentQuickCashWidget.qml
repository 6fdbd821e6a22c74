import QtQuick
import Kelth.Controls
import Kelth.Pos

// The quick-cash column of the amount entry ({label, value} each).
Column {
    id: quick
    objectName: "cardQuickCash"
    property var amounts: []
    signal chosen(real amount)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    width: Math.max(128 * wf, 100)
    spacing: 8 * hf
    Repeater {
        model: quick.amounts
        Rectangle {
            required property var modelData
            required property int index
            objectName: "cardQuickCash_" + index
            width: quick.width
            height: Math.max(64 * quick.hf, 52)
            radius: 4
            border.width: 1
            border.color: Theme.primary
            color: tap.pressed ? Theme.primaryLight : "white"
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 8
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                text: modelData.label
                font.pixelSize: DesignScale.readable(28)
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                onClicked: quick.chosen(modelData.value)
            }
        }
    }
}
