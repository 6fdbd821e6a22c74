import QtQuick
import Kelth.Controls
import Kelth.Pos

// The terminal settings page: five tabs chosen by tapping their labels,
// their content once the holder was reloaded from the store, and the
// footer.
PosMainContent {
    id: page
    objectName: "TerminalPage"
    required property TerminalPageController controller
    readonly property real wf: DesignScale.widthFactor
    resizeToAvoidBottomInset: true

    Rectangle {
        anchors.fill: parent
        color: "white"

        Row {
            id: tabs
            width: parent.width
            height: 100 * page.wf
            Repeater {
                model: page.controller.tabTitles
                delegate: Item {
                    required property string modelData
                    required property int index
                    objectName: "terminalTab_" + index
                    width: tabs.width / 5
                    height: tabs.height
                    readonly property bool selected: page.controller.tab === index
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 20 * page.wf
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: I18n.tr(modelData)
                        color: parent.selected ? Theme.primary : "#616161"
                        font.pixelSize: 32 * page.wf
                        font.bold: parent.selected
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.selected ? 6 * page.wf : 2
                        color: parent.selected ? Theme.primary : "#E0E0E0"
                    }
                    MouseArea { anchors.fill: parent; onClicked: page.controller.selectTab(index) }
                }
            }
        }
        Loader {
            id: content
            anchors.top: tabs.bottom
            anchors.bottom: footer.top
            width: parent.width
            active: page.controller.ready
            sourceComponent: [generalTab, deviceTab, paymentTab, serverTab, printerTab][page.controller.tab]
        }
        Component { id: generalTab; TerminalPageGeneralSetting { controller: page.controller } }
        Component { id: deviceTab; TerminalPageDeviceSetting { controller: page.controller } }
        Component { id: paymentTab; TerminalPagePaymentSetting { controller: page.controller } }
        Component { id: serverTab; TerminalPageServerSetting { controller: page.controller } }
        Component { id: printerTab; TerminalPagePrinterSetting { controller: page.controller } }
        TerminalPageFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            controller: page.controller
        }
    }
}
