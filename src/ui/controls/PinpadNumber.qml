import QtQuick
import Kelth.Controls

// One digit key: a raised button showing its key's text; a press reports
// the key (a map of KeyPads).
Item {
    id: key
    property var numberKey: ({})
    property real radius: 8
    property real fontSize: 70 * DesignScale.fontFactor
    property color textColor: "white"
    property color backgroundColor: Theme.primary
    property color borderColor: "transparent"
    property real padding: 0
    signal keyPressed(var numberKey)

    Button {
        objectName: "pinpadNumber"
        anchors.fill: parent
        anchors.margins: key.padding
        text: key.numberKey.text !== undefined ? key.numberKey.text : ""
        fontSize: key.fontSize
        textColor: key.textColor
        backgroundColor: key.backgroundColor
        borderColor: key.borderColor
        noBorder: key.borderColor.a === 0
        borderRadius: key.radius
        padding: 0
        onPressed: key.keyPressed(key.numberKey)
        bold: true
    }
}
