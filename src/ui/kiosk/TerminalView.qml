import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The Terminal tab: the local server among those found (only while the
// local server was enabled at opening), the card terminal's test mode, the
// local-server switch and Set Terminal.
Item {
    id: view
    objectName: "TerminalView"
    property TerminalViewController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)

    Column {
        id: column
        x: 40 * view.u
        y: 30 * view.u
        width: parent.width - 80 * view.u
        KioskSettingRow {
            objectName: "serverRow"
            width: column.width
            visible: view.controller ? view.controller.showServerRow : false
            label: "Local Server IP"
            KioskDropdown {
                objectName: "localServerIp"
                anchors.fill: parent
                items: view.controller ? view.controller.servers : []
                currentIndex: view.controller ? view.controller.serverIndex : -1
                onChosen: (index) => view.controller.chooseServer(index)
            }
        }
        KioskSettingRow {
            width: column.width
            controlWidth: switchWidth
            label: "Credit Card Terminal Testing Mode"
            KioskSwitch {
                objectName: "testModeSwitch"
                on: view.controller ? view.controller.testMode : false
                onToggled: view.controller.toggleTestMode()
            }
        }
        KioskSettingRow {
            width: column.width
            controlWidth: switchWidth
            label: "Enable Local Server"
            divider: false
            KioskSwitch {
                objectName: "localServerSwitch"
                on: view.controller ? view.controller.localServer : false
                onToggled: view.controller.toggleLocalServer()
            }
        }
        Item { width: 1; height: 30 * view.u }
        FutureButton {
            objectName: "setTerminal"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(Math.max(332 * view.u, 200), column.width)
            height: Math.max(60 * view.u, 44)
            text: "Set Terminal"
            fontSize: Math.max(26 * view.u, 14)
            action: view.controller ? view.controller.setTerminal : null
        }
    }
}
