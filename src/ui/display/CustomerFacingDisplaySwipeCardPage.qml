import QtQuick
import Kelth.Controls
import Kelth.Display

// "Credit Card" over the swipe prompt; no controls, no timer.
Rectangle {
    id: page
    objectName: "CustomerFacingDisplaySwipeCardPage"
    property var theme: null
    property color primary: Theme.primary
    color: "white"

    SecondaryScreenSecondaryHeader {
        id: header
        width: parent.width
        theme: page.theme
        title: I18n.tr("secondaryScreen.creditCard")
    }
    CustomerFacingDisplaySwipeCardContent {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        primary: page.primary
    }
}
