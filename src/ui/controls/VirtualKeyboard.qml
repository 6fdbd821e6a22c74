import QtQuick
import Kelth.Controls

// The on-screen text keyboard, the full width of its band; every row a
// fifth of `height`. VirtualKeyboardController types into its target.
Item {
    id: keyboard
    objectName: "VirtualKeyboard"
    property VirtualKeyboardController controller: VirtualKeyboardController {}
    property color textColor: Theme.textSelection
    property real fontSize: 30 * DesignScale.fontFactor
    readonly property real rowHeight: height / 5
    readonly property bool numeric: controller.layout === VirtualKeyboardController.Numeric

    Column {
        anchors.fill: parent
        spacing: keyboard.numeric ? (keyboard.height - 4 * keyboard.rowHeight) / 3 : 0
        Repeater {
            model: keyboard.controller.rows
            Row {
                id: row
                required property var modelData
                required property int index
                readonly property int rowIndex: index
                width: keyboard.width
                height: keyboard.rowHeight
                Repeater {
                    model: row.modelData
                    Item {
                        required property var modelData
                        required property int index
                        readonly property bool character: modelData.kind === "string"
                        width: row.width / row.modelData.length
                        height: row.height
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: parent.character ? 5 * DesignScale.fontFactor : 0
                            radius: 4
                            color: tap.pressed ? "#E0E0E0" : "white"
                            border.width: parent.character ? 0 : 1
                            border.color: "#ECEFF1"
                            KelthText {
                                anchors.centerIn: parent
                                visible: parent.parent.character
                                text: parent.parent.modelData.label
                                color: keyboard.textColor
                                font.pixelSize: keyboard.fontSize
                            }
                            KeySymbol {
                                anchors.centerIn: parent
                                visible: !parent.parent.character
                                kind: parent.parent.modelData.kind
                                size: Math.min(parent.height * 0.5, 50 * DesignScale.fontFactor)
                                color: kind === "backspace" ? Theme.primary : keyboard.textColor
                                filled: kind === "backspace"
                            }
                            MouseArea {
                                id: tap
                                objectName: "virtualKey_" + row.rowIndex + "_" + parent.parent.index
                                anchors.fill: parent
                                readonly property int column: parent.parent.index
                                onPressAndHold: keyboard.controller.hold(row.rowIndex, column)
                                onReleased: (mouse) => keyboard.controller.release(row.rowIndex, column, tap.contains(Qt.point(mouse.x, mouse.y)))
                                onCanceled: keyboard.controller.stopRepeat()
                            }
                        }
                    }
                }
            }
        }
    }
}
