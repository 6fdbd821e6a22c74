import QtQuick
import Kelth.Controls
import Kelth.Display

// "swipeCard": asks the guest for the card once a delivery has loaded it;
// white and empty before and after a delivery it cannot read.
Rectangle {
    id: page
    objectName: "SecondaryScreenSwipeAlertPage"
    color: "white"
    function receive(value) { pageDelivery.deliver(value) }
    readonly property alias delivery: pageDelivery

    SecondaryScreenDataDelivery { id: pageDelivery }

    SecondaryScreenSecondaryHeader {
        id: header
        visible: pageDelivery.loaded
        width: parent.width
        theme: pageDelivery
        title: I18n.tr("secondaryScreen.creditCard")
    }
    Item {
        objectName: "swipeCardBody"
        visible: pageDelivery.loaded
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Column {
            anchors.centerIn: parent
            spacing: 20 * DesignScale.heightFactor
            KelthIcon {
                objectName: "swipeCardGlyph"
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: 0xF351
                color: pageDelivery.primary
                font.pixelSize: 80 * DesignScale.fontFactor
                Behavior on color { ColorAnimation { duration: DisplayContext.themeAnimationMs } }
            }
            KelthText {
                objectName: "swipeCardText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 660 * DesignScale.widthFactor
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                text: I18n.tr("kiosk.creditCard.insertCard")
                font.pixelSize: 45 * DesignScale.fontFactor
            }
        }
    }
}
