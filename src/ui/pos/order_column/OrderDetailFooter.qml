import QtQuick
import Kelth.Controls
import Kelth.Pos

// The four buttons under the totals: multi-select and send above, hold and
// pay below.
Item {
    id: footer
    objectName: "OrderDetailFooter"
    required property OrderFooterController controller
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 130 * ff

    Grid {
        anchors.fill: parent
        anchors.margins: 4
        columns: 2
        spacing: 4
        readonly property real cellWidth: (width - spacing) / 2
        Button {
            objectName: "multiSelectButton"
            width: parent.cellWidth; height: 58 * footer.ff
            backgroundColor: "#BDBDBD"; borderColor: "#BDBDBD"
            textColor: "black"
            text: footer.controller.multiSelectLabel
            fontSize: 18 * footer.ff
            onPressed: footer.controller.tap("multiSelect")
        }
        Button {
            objectName: "sendButton"
            width: parent.cellWidth; height: 58 * footer.ff
            backgroundColor: Theme.primaryDark; borderColor: Theme.primaryDark
            content: Component {
                KelthIconWithTextRow { icon: 0xF35C; label: footer.controller.sendLabel; ink: "white"; size: 18 * footer.ff }
            }
            onPressed: footer.controller.tap("send")
        }
        Button {
            objectName: "holdButton"
            width: parent.cellWidth; height: 58 * footer.ff
            backgroundColor: "#BDBDBD"; borderColor: "#BDBDBD"
            content: Component {
                KelthIconWithTextRow { icon: 0xF317; label: I18n.tr("hold"); ink: "black"; size: 18 * footer.ff }
            }
            onPressed: footer.controller.tap("hold")
        }
        Button {
            objectName: "payButton"
            width: parent.cellWidth; height: 58 * footer.ff
            content: Component {
                KelthIconWithTextRow { icon: 0xF2C4; label: I18n.tr("pay"); ink: "white"; size: 18 * footer.ff }
            }
            onPressed: footer.controller.tap("pay")
        }
    }
}
