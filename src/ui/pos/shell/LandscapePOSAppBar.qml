import QtQuick
import Kelth.Controls
import Kelth.Pos

// The app bar: home and back on the left, the staff pill with the clock in
// the middle, the bell and the actions on the right.
Rectangle {
    id: bar
    objectName: "LandscapePOSAppBar"
    property bool showBackButton: true
    property bool showCustomerAction: false
    property AppBarController controller: AppBarController {
        showBackButton: bar.showBackButton
        showCustomerAction: bar.showCustomerAction
    }
    readonly property var glyphs: ({ "dtw": 0xF357, "more": 0xF359, "customer": 0xF2CA, "language": 0xF2D0 })
    implicitHeight: 64
    height: 64
    color: Theme.primary

    Component.onCompleted: controller.attach(PosShell)

    Row {
        id: leading
        width: 200
        height: parent.height
        KelthIcon {
            objectName: "appBarHome"
            width: parent.width / 2
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            codePoint: 0xF355
            color: "white"
            font.pixelSize: 40
            MouseArea { anchors.fill: parent; onClicked: bar.controller.homePressed() }
        }
        Item {
            width: parent.width / 2
            height: parent.height
            KelthIcon {
                objectName: "appBarBack"
                anchors.fill: parent
                visible: bar.controller.showBackButton
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                codePoint: 0xF31D
                color: "white"
                font.pixelSize: 35
                MouseArea { anchors.fill: parent; onClicked: bar.controller.backPressed() }
            }
        }
    }

    Rectangle {
        id: pill
        objectName: "staffPill"
        anchors.centerIn: parent
        width: 360
        height: parent.height - 16
        radius: 50
        color: bar.controller.signedIn ? Theme.primaryDark : "white"
        Row {
            anchors.centerIn: parent
            spacing: 0
            KelthIcon {
                visible: bar.controller.signedIn
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BD
                color: "white"
                font.pixelSize: 28
            }
            Item { visible: bar.controller.signedIn; width: 20 * DesignScale.widthFactor; height: 1 }
            KelthText {
                visible: bar.controller.signedIn
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, pill.width - clock.implicitWidth - 100)
                elide: Text.ElideRight
                text: bar.controller.nickName
                color: "white"
                font.pixelSize: 16
            }
            Item { visible: bar.controller.signedIn; width: 20 * DesignScale.widthFactor; height: 1 }
            ClockWidget {
                id: clock
                anchors.verticalCenter: parent.verticalCenter
                text: bar.controller.clock
                color: bar.controller.signedIn ? "white" : Theme.textSelection
            }
        }
    }

    Row {
        anchors.right: parent.right
        height: parent.height
        NotificationIconBadge { height: parent.height }
        Repeater {
            model: bar.controller.actions
            delegate: KelthIcon {
                required property string modelData
                objectName: "appBarAction_" + modelData
                width: implicitWidth + 40
                height: parent.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                codePoint: bar.glyphs[modelData]
                color: "white"
                font.pixelSize: 35
                MouseArea { anchors.fill: parent; onClicked: bar.controller.actionPressed(modelData) }
            }
        }
    }
}
