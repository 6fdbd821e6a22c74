import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The kiosk's settings: the header with the way back to the start, the tab
// column with Exit at its foot, and the selected tab's page, which slides in
// and never follows a swipe. Neither the back key nor Escape closes it.
Rectangle {
    id: dialog
    objectName: "SettingPage"
    property KioskSettingsController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real u: Math.min(wf, hf)
    readonly property int selected: dialog.controller ? dialog.controller.selectedTab : 0
    // The least height of a row a finger taps, on a small screen too.
    readonly property real touch: 44
    implicitWidth: DesignScale.windowWidth
    implicitHeight: 1024 * hf
    radius: 20 * u
    color: "white"
    focus: true
    Keys.onEscapePressed: (event) => { event.accepted = true }
    Keys.onBackPressed: (event) => { event.accepted = true }
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        id: header
        objectName: "settingsHeader"
        width: parent.width
        height: 80 * dialog.u
        radius: dialog.radius
        color: Theme.primary
        // Square lower corners.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        KelthIcon {
            objectName: "settingsHome"
            anchors.left: parent.left
            anchors.leftMargin: 30 * dialog.u
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62296
            color: "white"
            font.pixelSize: 48 * dialog.u
            MouseArea {
                anchors.fill: parent
                anchors.margins: -16 * dialog.u
                onClicked: if (dialog.controller) dialog.controller.goHome()
            }
        }
        KelthText {
            objectName: "settingsTitle"
            anchors.centerIn: parent
            width: parent.width - 240 * dialog.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: dialog.controller ? dialog.controller.title : ""
            color: "white"
            font.pixelSize: 34 * dialog.u
            font.weight: Font.Medium
        }
    }

    Rectangle {
        id: side
        objectName: "settingsTabs"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: 300 * dialog.wf
        color: "#F7F7F7"
        Column {
            width: parent.width
            Repeater {
                model: dialog.controller ? dialog.controller.tabs : []
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    readonly property bool chosen: index === dialog.selected
                    objectName: "settingsTab_" + index
                    width: side.width
                    height: Math.max(70 * dialog.u, dialog.touch)
                    color: chosen ? Theme.secondary : "transparent"
                    KelthText {
                        anchors.left: parent.left
                        anchors.leftMargin: 30 * dialog.u
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 40 * dialog.u
                        elide: Text.ElideRight
                        text: modelData
                        color: parent.chosen ? "white" : Theme.secondary
                        font.weight: parent.chosen ? Font.Bold : Font.Normal
                        font.pixelSize: Math.max(30 * dialog.u, 15)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            // Any text field gives up the keyboard.
                            dialog.forceActiveFocus()
                            if (dialog.controller) dialog.controller.selectTab(index)
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "settingsExit"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20 * dialog.u
            width: parent.width
            height: Math.max(80 * dialog.u, dialog.touch)
            color: "transparent"
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 30 * dialog.u
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16 * dialog.u
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40 * dialog.u
                    height: width
                    sourceSize.width: 80
                    sourceSize.height: 80
                    source: "qrc:/assets/images/sign-out.svg"
                }
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Exit"
                    color: Theme.primary
                    font.weight: Font.Bold
                    font.pixelSize: 32 * dialog.u
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: dialog.controller ? !dialog.controller.guard.busy : false
                onClicked: dialog.controller.exitClick()
            }
        }
    }

    Item {
        id: pages
        objectName: "settingsPages"
        anchors.left: side.right
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        clip: true
        Row {
            id: strip
            objectName: "settingsStrip"
            x: -dialog.selected * pages.width
            Behavior on x { NumberAnimation { duration: 500; easing.type: Easing.InOutCubic } }
            Repeater {
                model: dialog.controller ? dialog.controller.pages : []
                delegate: Loader {
                    required property string modelData
                    required property int index
                    width: pages.width
                    height: pages.height
                    active: dialog.controller ? dialog.controller.madePages[index] === true : false
                    sourceComponent: modelData === "terminal" ? terminalPage : modelData === "printers" ? printerPage : modelData === "payment" ? paymentPage : aboutPage
                }
            }
        }
    }

    Component {
        id: terminalPage
        TerminalView { controller: dialog.controller ? dialog.controller.terminalView : null }
    }
    Component {
        id: printerPage
        PrinterView { controller: dialog.controller ? dialog.controller.printerView : null }
    }
    Component {
        id: paymentPage
        PaymentView { controller: dialog.controller ? dialog.controller.paymentView : null }
    }
    Component {
        id: aboutPage
        AboutView { versionText: dialog.controller ? dialog.controller.versionText : "" }
    }
}
