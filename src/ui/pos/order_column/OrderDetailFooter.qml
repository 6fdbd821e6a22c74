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
            content: Component {
                KelthIconWithTextRow { icon: 0xF35C; label: footer.controller.sendLabel; ink: "white"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("send")
        }
        Button {
            objectName: "holdButton"
            width: parent.cellWidth; height: footer.buttonHeight
            backgroundColor: "#BDBDBD"; borderColor: "#BDBDBD"
            content: Component {
                KelthIconWithTextRow { icon: 0xF317; label: I18n.tr("hold"); ink: "black"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("hold")
        }
        Button {
            objectName: "payButton"
            width: parent.cellWidth; height: footer.buttonHeight
            // Solid like send: the light primary read as a disabled button.
            backgroundColor: Theme.primaryDark; borderColor: Theme.primaryDark
            content: Component {
                KelthIconWithTextRow { icon: 0xF2C4; label: I18n.tr("pay"); ink: "white"; size: footer.textSize; maxWidth: grid.labelRoom }
            }
            onPressed: footer.controller.tap("pay")
        }
    }
}
