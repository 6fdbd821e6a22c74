import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payout page: two tabs, the payout form or the day's history below.
PosMainContent {
    id: page
    objectName: "PayoutPage"
    property PayoutPageController controller: PayoutPageController {}
    readonly property real wf: DesignScale.widthFactor
    resizeToAvoidBottomInset: true

    Item {
        anchors.fill: parent
        // A tap beside a field takes its focus away.
        TapArea { onClicked: focusSink.forceActiveFocus() }
        Item { id: focusSink; focus: false }
        Row {
            id: tabs
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20 * page.wf
            spacing: 60 * page.wf
            PayoutPageTab {
                objectName: "payoutTab_payout"
                title: I18n.tr("pos.payoutPage.payout.title")
                selected: page.controller.tab === "payout"
                onTapped: page.controller.selectTab("payout")
            }
            PayoutPageTab {
                objectName: "payoutTab_history"
                title: I18n.tr("pos.payoutPage.history.title")
                selected: page.controller.tab === "history"
                onTapped: page.controller.selectTab("history")
            }
        }
        Loader {
            anchors.top: tabs.bottom
            anchors.topMargin: 20 * page.wf
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: page.controller.form ? formView : (page.controller.history ? historyView : null)
        }
        Component { id: formView; PayoutPagePayout { form: page.controller.form } }
        Component { id: historyView; PayoutPageHistory { history: page.controller.history } }
    }
    // Over the whole page, the app bar included.
}
