import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The stay-or-to-go page's bar: the leading block, home (the plain road) and
// the language toggle.
Rectangle {
    id: bar
    objectName: "StayTogoPageHeader"
    property TabletHeaderController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real bw: (controller ? controller.buttonWidth : 300) * wf
    width: parent ? parent.width : 0
    height: 170 * DesignScale.heightFactor
    color: Theme.primary

    Item {
        width: 500 * bar.wf
        height: parent.height
        HeaderLeadingInfo { x: 24 * bar.wf; controller: bar.controller }
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 24 * bar.wf
        height: parent.height
        HeaderButton {
            objectName: "headerButton_home"
            width: bar.bw
            codePoint: 0xF4E0
            label: I18n.tr("kiosk.stayPage.navBar.home")
            onClicked: bar.controller.homeClick(true)
        }
        HeaderButton {
            objectName: "headerButton_language"
            width: bar.bw
            codePoint: 0xF3F3
            label: I18n.tr("kiosk.stayPage.navBar.language")
            onClicked: bar.controller.languageClick()
        }
    }
}
