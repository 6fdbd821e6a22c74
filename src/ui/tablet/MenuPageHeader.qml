import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The menu page's bar: the leading block and the buttons of the mode the bar
// was built in; built again on every language key.
Rectangle {
    id: bar
    objectName: "MenuPageHeader"
    property TabletHeaderController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real bw: (controller ? controller.buttonWidth : 300) * wf
    readonly property int count: controller ? controller.buttons.length : 1
    // The buttons never reach into the leading block: narrower when they would.
    readonly property real cap: (width - 524 * wf) / Math.max(1, count)
    width: parent ? parent.width : 0
    height: 170 * DesignScale.heightFactor
    color: Theme.primary

    Loader {
        anchors.fill: parent
        // A new key builds the bar anew.
        property string key: bar.controller ? bar.controller.refreshKey : ""
        onKeyChanged: { active = false; active = true }
        sourceComponent: Item {
            Item {
                width: 500 * bar.wf
                height: parent.height
                HeaderLeadingInfo { x: 24 * bar.wf; controller: bar.controller }
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 24 * bar.wf
                height: parent.height
                Repeater {
                    model: bar.controller ? bar.controller.buttons : []
                    HeaderButton {
                        required property string modelData
                        objectName: "headerButton_" + modelData
                        width: Math.min(modelData === "callService" ? implicitWidth : bar.bw, bar.cap)
                        codePoint: modelData === "home" ? 0xF4E0 : modelData === "language" ? 0xF3F3
                                 : modelData === "callService" ? 0xF3D0 : modelData === "cart" ? 0xF4E1 : 0xF309
                        label: I18n.tr(modelData === "home" ? "kiosk.stayPage.navBar.home"
                                     : modelData === "language" ? "kiosk.stayPage.navBar.language"
                                     : modelData === "callService" ? "kiosk.callService"
                                     : modelData === "cart" ? "kiosk.stayPage.navBar.cart" : "kiosk.stayPage.navBar.order")
                        badge: modelData === "cart" && bar.controller ? bar.controller.cartBadge : 0
                        onClicked: {
                            if (modelData === "home") bar.controller.homeClick(false)
                            else if (modelData === "language") bar.controller.languageClick()
                            else if (modelData === "callService") bar.controller.callServiceClick()
                            else if (modelData === "cart") bar.controller.cartClick()
                            else bar.controller.orderClick()
                        }
                    }
                }
            }
        }
    }
}
