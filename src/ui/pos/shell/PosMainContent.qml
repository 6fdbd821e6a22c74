import QtQuick
import Kelth.Controls
import Kelth.Pos

// The page frame of most staff POS pages: the app bar on top, the page's
// body below, and the more-settings and notifications panels over the body
// while their flags are on.
Item {
    id: frame
    default property alias body: bodyArea.data
    property bool showBackButton: true
    property bool resizeToAvoidBottomInset: false
    property bool showCustomerAction: false

    LandscapePOSAppBar {
        id: bar
        width: parent.width
        showBackButton: frame.showBackButton
        showCustomerAction: frame.showCustomerAction
    }

    Item {
        id: stage
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: frame.resizeToAvoidBottomInset && Qt.inputMethod.visible
                              ? Qt.inputMethod.keyboardRectangle.height : 0

        // Holds the focus when the page opens, so no field opens the touch keyboard by itself.
        Item {
            id: focusKeeper
            width: 0.5 * DesignScale.widthFactor
            height: 1 * DesignScale.heightFactor
            focus: true
        }
        Item {
            id: bodyArea
            anchors.fill: parent
        }
        Loader {
            anchors.fill: parent
            active: PosShell.moreSettingsOpen
            sourceComponent: MoreSettingsView {}
        }
        Loader {
            anchors.fill: parent
            active: PosShell.notificationsOpen
            sourceComponent: NotificationContainer {}
        }
    }
    Component.onCompleted: focusKeeper.forceActiveFocus()
}
