import QtQuick
import Kelth.Controls
import Kelth.Pos

// The four buttons under the totals: multi-select and send above, hold and
// pay below. Their labels stay readable on a small window: they wrap, and
// the buttons grow to two lines.
Item {
    id: footer
    objectName: "OrderDetailFooter"
    required property OrderFooterController controller
    readonly property real ff: DesignScale.fontFactor
    readonly property real textSize: DesignScale.readable(18)
    readonly property real buttonHeight: Math.max(58 * ff, Math.ceil(2.4 * textSize) + 8)
    implicitHeight: Math.max(130 * ff, 2 * buttonHeight + 12)
    // While a guarded action of the column runs, the button that runs it
    // turns its symbol and the others dim: their taps start nothing.
    function waiting(action) { return controller.busy && controller.running !== action }

    Component {
        id: whiteWorking
        WorkingGlyph { color: "white"; font.pixelSize: footer.textSize * 1.4 }
    }
    Component {
        id: blackWorking
        WorkingGlyph { color: "black"; font.pixelSize: footer.textSize * 1.4 }
    }

    Grid {
        id: grid
        anchors.fill: parent
        anchors.margins: 4
        columns: 2
        spacing: 4
        readonly property real cellWidth: (width - spacing) / 2
        readonly property real labelRoom: cellWidth - 8
        Button {
            objectName: "multiSelectButton"
            width: parent.cellWidth; height: footer.buttonHeight
            backgroundColor: "#BDBDBD"; borderColor: "#BDBDBD"
            content: Component {
                KelthIconWithTextRow { label: footer.controller.multiSelectLabel; ink: "black"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("multiSelect")
        }
        Button {
            objectName: "sendButton"
            width: parent.cellWidth; height: footer.buttonHeight
            backgroundColor: Theme.primaryDark; borderColor: Theme.primaryDark
            opacity: footer.waiting("send") ? 0.6 : 1
            content: footer.controller.running === "send" ? whiteWorking : sendContent
            Component {
                id: sendContent
                KelthIconWithTextRow { icon: 0xF35C; label: footer.controller.sendLabel; ink: "white"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("send")
        }
        Button {
            objectName: "holdButton"
            width: parent.cellWidth; height: footer.buttonHeight
            backgroundColor: "#BDBDBD"; borderColor: "#BDBDBD"
            opacity: footer.waiting("hold") ? 0.6 : 1
            content: footer.controller.running === "hold" ? blackWorking : holdContent
            Component {
                id: holdContent
                KelthIconWithTextRow { icon: 0xF317; label: I18n.tr("hold"); ink: "black"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("hold")
        }
        Button {
            objectName: "payButton"
            width: parent.cellWidth; height: footer.buttonHeight
            // Solid like send: the light primary read as a disabled button.
            backgroundColor: Theme.primaryDark; borderColor: Theme.primaryDark
            opacity: footer.waiting("pay") ? 0.6 : 1
            content: footer.controller.running === "pay" ? whiteWorking : payContent
            Component {
                id: payContent
                KelthIconWithTextRow { icon: 0xF2C4; label: I18n.tr("pay"); ink: "white"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("pay")
        }
    }
}
