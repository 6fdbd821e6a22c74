import QtQuick
import Kelth.Controls

// The tracking page's own keypad: the rows its controller gives, spread
// over the height it is given; a blank place keeps its room and answers nothing.
Item {
    id: pad
    objectName: "TrackingNumberKeyboard"
    property var rows: []
    property real keySize: 150 * Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    signal keyPress(var numberKey)

    Column {
        anchors.fill: parent
        spacing: Math.max(0, (height - pad.rows.length * pad.keySize) / Math.max(1, pad.rows.length - 1))
        Repeater {
            model: pad.rows
            Row {
                id: row
                required property var modelData
                width: parent.width
                height: pad.keySize
                spacing: Math.max(0, (width - modelData.length * pad.keySize) / modelData.length)
                leftPadding: spacing / 2
                Repeater {
                    model: row.modelData
                    Item {
                        required property var modelData
                        width: pad.keySize
                        height: pad.keySize
                        PinpadNumber {
                            objectName: "trackingKey_" + (parent.modelData.text || "")
                            visible: parent.modelData.keyType === "string"
                            anchors.fill: parent
                            numberKey: parent.modelData
                            radius: width / 2
                            fontSize: 50 * pad.keySize / 150
                            textColor: "black"
                            backgroundColor: "#F1F1F1"
                            onKeyPressed: (key) => pad.keyPress(key)
                        }
                        Rectangle {
                            objectName: "trackingBackspace"
                            visible: parent.modelData.keyType === "action" && parent.modelData.action === "backspace"
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            KeySymbol {
                                anchors.centerIn: parent
                                kind: "backspace"
                                size: 80 * pad.keySize / 150
                                color: Qt.rgba(0, 0, 0, 0.54)
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: parent.visible
                                onClicked: pad.keyPress(KeyPads.backspaceKey())
                            }
                        }
                    }
                }
            }
        }
    }
}
