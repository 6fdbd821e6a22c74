import QtQuick
import Kelth.Controls

// Rows of round keys spread over the pad's box: digit keys, the backspace
// key (raised, or a flat symbol) and blank cells. Every press goes to keyPress.
Column {
    id: pad
    property var rows: []
    property real key: 150
    property real radius: 50
    property real fontSize: 70
    property real iconSize: 48
    property bool flatBackspace: false
    // Space above the first row as well as between the rows.
    property bool spaceAbove: true
    signal keyPress(var numberKey)

    readonly property real gap: Math.max(0, (height - rows.length * key) / (rows.length + (spaceAbove ? 1 : -1)))
    topPadding: spaceAbove ? gap : 0
    spacing: gap
    Repeater {
        model: pad.rows
        Row {
            required property var modelData
            width: pad.width
            readonly property real gap: (width - modelData.length * pad.key) / modelData.length
            leftPadding: gap / 2
            spacing: gap
            Repeater {
                model: parent.modelData
                Item {
                    required property var modelData
                    width: pad.key
                    height: pad.key
                    PinpadNumber {
                        visible: parent.modelData.keyType === "string"
                        anchors.fill: parent
                        numberKey: parent.modelData
                        radius: pad.radius
                        fontSize: pad.fontSize
                        onKeyPressed: (k) => pad.keyPress(k)
                    }
                    BackSpaceButton {
                        visible: parent.modelData.action === "backspace" && !pad.flatBackspace
                        anchors.fill: parent
                        radius: pad.radius
                        iconSize: pad.iconSize
                        onKeyPress: (k) => pad.keyPress(k)
                    }
                    Rectangle {
                        visible: parent.modelData.action === "backspace" && pad.flatBackspace
                        anchors.fill: parent
                        radius: width / 2
                        color: backTap.pressed ? "#14000000" : "transparent"
                        KeySymbol { anchors.centerIn: parent; kind: "backspace"; size: pad.iconSize; color: "#8A000000" }
                        MouseArea { id: backTap; anchors.fill: parent; onClicked: pad.keyPress(KeyPads.backspaceKey()) }
                    }
                }
            }
        }
    }
}
