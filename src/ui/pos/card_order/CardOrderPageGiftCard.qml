import QtQuick
import Kelth.Controls
import Kelth.Pos

// The gift-card page: the tab bar (the shown tab underlined in the dark
// primary colour) over the gift-card sale or the order history.
PosMainContent {
    id: page
    objectName: "CardOrderPageGiftCard"
    required property CardOrderPageGiftCardController controller
    readonly property real sf: DesignScale.fontFactor

    Rectangle {
        anchors.fill: parent
        color: "white"
        Row {
            id: tabs
            width: parent.width
            height: Math.max(48, 64 * page.sf)
            Repeater {
                model: ["cardOrderPage.giftCard", "cardOrderPage.orderHistory"]
                Item {
                    required property var modelData
                    required property int index
                    readonly property bool shown: page.controller.tab === index
                    objectName: "giftCardTab_" + index
                    width: tabs.width / 2
                    height: tabs.height
                    KelthText {
                        anchors.centerIn: parent
                        text: I18n.tr(parent.modelData)
                        color: parent.shown ? Theme.primaryDark : "#666666"
                        font.pixelSize: Math.max(18, 24 * page.sf)
                        font.bold: parent.shown
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.shown ? 4 * page.sf : 1
                        color: parent.shown ? Theme.primaryDark : "#DDDDDD"
                    }
                    MouseArea { anchors.fill: parent; onClicked: page.controller.pressTab(parent.index) }
                }
            }
        }
        Loader {
            anchors.top: tabs.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: page.controller.tab === 0 ? orderTab : historyTab
        }
        Component {
            id: orderTab
            CardOrderPageGiftCardOrder { controller: page.controller.order }
        }
        Component {
            id: historyTab
            CardOrderPageGiftCardHistory { controller: page.controller.history }
        }
    }
}
