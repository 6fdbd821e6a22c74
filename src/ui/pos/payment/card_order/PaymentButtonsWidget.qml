import QtQuick
import Kelth.Controls
import Kelth.Pos

// The tender row of the card-order payment page: one button per payment type
// ({name, glyph, word}); a tap hands on the tender word.
ListView {
    id: row
    objectName: "cardTenderRow"
    property var buttons: []
    signal tender(string word)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    height: Math.max(74 * hf, 60)
    orientation: ListView.Horizontal
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: buttons
    delegate: Item {
        required property var modelData
        required property int index
        objectName: "cardTender_" + index
        width: Math.max(142 * row.wf, 112)
        height: row.height
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: 4
            color: tap.pressed ? "#C8C8C8" : "#DEDEDE"
            Column {
                anchors.centerIn: parent
                width: parent.width - 6
                KelthIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: modelData.glyph
                    color: "black"
                    font.pixelSize: Math.min(DesignScale.readable(28), row.height * 0.42)
                }
                KelthText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    text: modelData.name
                    color: "black"
                    font.pixelSize: Math.min(DesignScale.readable(18), row.height * 0.28)
                }
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                onClicked: row.tender(modelData.word)
            }
        }
    }
}
