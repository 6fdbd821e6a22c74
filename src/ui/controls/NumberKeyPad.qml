import QtQuick
import Kelth.Controls

// The kiosk's keypad band: a block of white keys (1-9, blank 0 blank) and
// the backspace key alone in a column at the right, on #ECEFF1.
Rectangle {
    id: band
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    signal keyPress(var numberKey)

    // Keys never shorter than a finger's tap, however flat the window.
    readonly property real keyHeight: Math.max(100 * hf, DesignScale.minTapTarget + 4 * DesignScale.fontFactor)
    implicitHeight: Math.max(400 * hf, 4 * keyHeight)
    color: "#ECEFF1"

    Column {
        id: block
        x: 250 * band.wf
        width: band.width - 500 * band.wf
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: KeyPads.rows(KeyPads.NumberKeyPad)
            Row {
                required property var modelData
                Repeater {
                    model: parent.modelData
                    Item {
                        required property var modelData
                        width: block.width / 3
                        height: band.keyHeight
                        Button {
                            visible: parent.modelData.keyType === "string"
                            anchors.fill: parent
                            anchors.margins: 2 * DesignScale.fontFactor
                            text: parent.modelData.text
                            bold: true
                            fontSize: 37 * DesignScale.fontFactor
                            textColor: Theme.textSelection
                            backgroundColor: "white"
                            noBorder: true
                            onPressed: band.keyPress(parent.modelData)
                        }
                    }
                }
            }
        }
    }
    BackSpaceButton {
        anchors.right: parent.right
        anchors.rightMargin: (250 - 180) / 2 * band.wf
        y: block.y
        width: 180 * band.wf
        height: band.keyHeight - 5 * band.hf
        iconSize: 60 * DesignScale.fontFactor
        iconColor: Theme.primary
        backgroundColor: "white"
        onKeyPress: (k) => band.keyPress(k)
    }
}
