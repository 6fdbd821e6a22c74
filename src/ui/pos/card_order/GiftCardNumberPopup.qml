import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card-number popup: the shared number popup, with the order-history
// button below it while the page is fresh.
Item {
    id: root
    objectName: "GiftCardNumberPopup"
    required property NumberInputPopupController controller
    property bool historyButton: false
    signal done(var value)
    implicitWidth: popup.implicitWidth
    implicitHeight: popup.implicitHeight
    width: implicitWidth
    height: implicitHeight

    NumberInputPopup {
        id: popup
        controller: root.controller
        focus: true
        footer: root.historyButton ? historyFooter : null
    }
    Component {
        id: historyFooter
        Item {
            width: parent ? parent.width : 0
            height: 72
            Rectangle {
                objectName: "giftCardNumberHistory"
                x: 20
                width: parent.width - 40
                height: 56
                radius: 6
                border.color: Theme.primary
                color: "white"
                KelthText {
                    anchors.centerIn: parent
                    text: I18n.tr("cardOrderPage.orderHistory")
                    color: Theme.primary
                    font.pixelSize: 22
                    font.bold: true
                }
                MouseArea { anchors.fill: parent; onClicked: root.done("||ORDERHISTORY||") }
            }
        }
    }
}
