import QtQuick
import Kelth.Controls
import Kelth.Pos

// The membership card order in the page frame: the value and history tabs
// over the details panel, or the member's history while its tab is chosen
// and a member is known.
PosMainContent {
    id: pageRoot
    objectName: "CardOrderPageMembership"
    required property CardOrderPageMembershipController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    showBackButton: true
    showCustomerAction: false

    Rectangle {
        anchors.fill: parent
        color: "white"

        Row {
            id: tabs
            anchors.horizontalCenter: parent.horizontalCenter
            y: 16 * pageRoot.hf
            spacing: 12 * pageRoot.wf
            Repeater {
                model: [I18n.tr("cardOrderPage.value"), I18n.tr("cardOrderPage.history")]
                delegate: Rectangle {
                    required property int index
                    required property string modelData
                    readonly property bool selected: pageRoot.controller.tab === index
                    objectName: "membershipTab_" + index
                    width: Math.max(180, 240 * pageRoot.wf)
                    height: Math.max(48, 64 * pageRoot.hf)
                    radius: height / 2
                    border.width: 3
                    border.color: Theme.primary
                    color: selected ? Theme.primary : "white"
                    KelthText {
                        anchors.centerIn: parent
                        width: parent.width - 16 * pageRoot.wf
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: parent.modelData
                        color: parent.selected ? "white" : "black"
                        font.pixelSize: DesignScale.readable(20)
                        font.weight: Font.DemiBold
                    }
                    MouseArea { anchors.fill: parent; onClicked: pageRoot.controller.selectTab(parent.index) }
                }
            }
        }
        Loader {
            anchors.top: tabs.bottom
            anchors.topMargin: 16 * pageRoot.hf
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: pageRoot.controller.history ? parent.width - 48 * pageRoot.wf : Math.min(parent.width, 720 * pageRoot.wf)
            sourceComponent: pageRoot.controller.history ? historyView : detailsView
        }
        Component {
            id: detailsView
            CardOrderMembershipDetails { page: pageRoot.controller }
        }
        Component {
            id: historyView
            CardOrderMembershipHistory { history: pageRoot.controller.history }
        }
    }
}
