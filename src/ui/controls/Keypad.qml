import QtQuick
import Kelth.Controls

// A grid of flat text keys: 1-9, "00", 0 and backspace. Digits call key()
// with their text, the backspace key backspace().
Grid {
    id: pad
    property real aspectRatio: 1
    property real cellHeight: 80
    property real fontSize: 40
    signal key(string text)
    signal backspace()

    columns: 3
    spacing: 4
    Repeater {
        model: KeyPads.keys(KeyPads.Keypad)
        Rectangle {
            required property var modelData
            readonly property bool isBackspace: modelData.action === "backspace"
            objectName: "keypadKey_" + (isBackspace ? "back" : modelData.text)
            // Set edge to edge: a key grows to a finger's size rather than reach past its neighbour.
            width: Math.max(pad.cellHeight * pad.aspectRatio, DesignScale.minTapTarget)
            height: Math.max(pad.cellHeight, DesignScale.minTapTarget)
            radius: 4
            color: tap.pressed ? Qt.darker(Theme.primaryLight, 1.08) : Theme.primaryLight
            border.width: 1
            border.color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                visible: !parent.isBackspace
                text: parent.modelData.text
                color: Theme.primary
                font.pixelSize: pad.fontSize
            }
            KeySymbol {
                anchors.centerIn: parent
                visible: parent.isBackspace
                kind: "backspace"
                size: pad.fontSize * 0.8
                color: Theme.primary
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                anchors.margins: Math.max(0, Math.min(4, (Math.min(parent.width, parent.height) - DesignScale.minTapTarget) / 2))
                onClicked: parent.isBackspace ? pad.backspace() : pad.key(parent.modelData.text)
            }
        }
    }
}
