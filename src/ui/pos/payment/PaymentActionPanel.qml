import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payment page's action column: one square tile per action, its glyph
// over its label, grey lines between the tiles and on both sides. A tap
// goes to the controller, which runs one action at a time.
Rectangle {
    id: panel
    objectName: "PaymentActionPanel"
    required property PaymentActionPanelController controller
    readonly property real ff: DesignScale.fontFactor
    readonly property color tileColor: Theme.primaryContainer.a > 0 ? Theme.primaryContainer : Theme.primary
    readonly property color inkColor: ControlRules.inkOn(tileColor, "#222222")
    implicitWidth: Math.max(70 * ff, 70)
    implicitHeight: 800
    color: tileColor

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 1
        anchors.rightMargin: 1
        contentHeight: tiles.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: tiles
            width: parent.width
            Repeater {
                model: panel.controller.tiles
                Rectangle {
                    required property var modelData
                    objectName: "paymentAction_" + modelData.action
                    width: tiles.width
                    // Square, or taller when the readable label needs it.
                    height: Math.max(width, tileContent.implicitHeight + 8)
                    color: tap.pressed ? Qt.darker(panel.tileColor, 1.08) : panel.tileColor
                    Column {
                        id: tileContent
                        anchors.centerIn: parent
                        width: parent.width - 4
                        spacing: 2
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: modelData.glyph
                            color: ControlRules.inkOn(panel.tileColor, Theme.primary)
                            font.pixelSize: 25 * panel.ff
                        }
                        KelthText {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.label
                            color: panel.inkColor
                            font.pixelSize: DesignScale.readable(10)
                            font.weight: Font.Medium
                            lineHeight: 1.0
                            // Only between words ("Descuento" stays whole); the tile
                            // grows with the lines.
                            wrapMode: Text.WordWrap
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
                    MouseArea {
                        id: tap
                        anchors.fill: parent
                        onClicked: panel.controller.tap(modelData.action)
                    }
                }
            }
        }
    }
    Rectangle { anchors.left: parent.left; width: 1; height: parent.height; color: "#E0E0E0" }
    Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: "#E0E0E0" }
}
