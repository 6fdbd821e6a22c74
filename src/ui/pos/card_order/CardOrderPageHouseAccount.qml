import QtQuick
import Kelth.Controls
import Kelth.Pos

// The house-account card order in the page frame: the two tabs over the
// details panel or, with an account known, its history.
PosMainContent {
    id: page
    objectName: "CardOrderPageHouseAccount"
    required property CardOrderPageHouseAccountController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    showBackButton: true
    showCustomerAction: false

    Rectangle {
        anchors.fill: parent
        color: "white"

        Row {
            id: tabs
            x: 24 * page.wf
            y: 16 * page.hf
            spacing: 12 * page.wf
            Repeater {
                model: ["cardOrderPage.accountSummary", "cardOrderPage.history"]
                delegate: Button {
                    required property int index
                    required property string modelData
                    objectName: "houseAccountTab_" + index
                    width: Math.max(260 * page.wf, implicitWidth)
                    height: Math.max(64 * page.hf, 48)
                    text: I18n.tr(modelData)
                    fontSize: DesignScale.readable(22)
                    backgroundColor: page.controller.tab === index ? Theme.primary : "white"
                    textColor: page.controller.tab === index ? "white" : Theme.primary
                    onPressed: page.controller.chooseTab(index)
                }
            }
        }
        Loader {
            anchors.top: tabs.bottom
            anchors.topMargin: 16 * page.hf
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            sourceComponent: page.controller.showHistory ? historyView : detailsView
        }
        Component {
            id: detailsView
            CardOrderHouseAccountDetails { controller: page.controller.details }
        }
        Component {
            id: historyView
            CardOrderHouseAccountHistory { controller: page.controller.history }
        }
    }
}
