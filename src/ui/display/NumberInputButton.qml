import QtQuick
import Kelth.Controls
import Kelth.Display

// One key of the display's number pad: a light square with the key's text,
// or the backspace symbol; it acts on tap.
Item {
    id: key
    property string keyText
    property color primary: "#6CBEBF"
    property color primaryLight: "#E9F5F5"
    signal pressed()
    objectName: "numberKey_" + keyText

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4 * DesignScale.widthFactor
        radius: 6 * DesignScale.widthFactor
        color: key.primaryLight
        border.color: key.primary
        KelthText {
            visible: key.keyText !== "backspace" && key.keyText !== "enter"
            anchors.centerIn: parent
            text: key.keyText
            color: key.primary
            font.pixelSize: 26 * DesignScale.fontFactor
            font.bold: true
        }
        KeySymbol {
            visible: key.keyText === "backspace"
            anchors.centerIn: parent
            kind: "backspace"
            size: 28 * DesignScale.fontFactor
            color: key.primary
        }
        KelthIcon {
            visible: key.keyText === "enter"
            anchors.centerIn: parent
            codePoint: 0xF00C
            color: key.primary
            font.pixelSize: 26 * DesignScale.fontFactor
        }
        MouseArea { anchors.fill: parent; onClicked: key.pressed() }
    }
}
