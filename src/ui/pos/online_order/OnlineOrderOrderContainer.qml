import QtQuick
import Kelth.Controls
import Kelth.Pos

// One list section: its title (the ready section also with the bulk-marking
// link) and its cards, under one heading per due date where it groups them.
Column {
    id: container
    objectName: "onlineSection_" + section
    required property OnlineOrderPageController controller
    required property int section
    required property string title
    required property bool quickMark
    required property OnlineOrderCardList cards
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    Item {
        width: container.width
        height: 70 * container.hf
        KelthText {
            objectName: "onlineSectionTitle_" + container.section
            x: 20 * container.wf
            width: parent.width - (link.visible ? link.width : 0) - 60 * container.wf
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: container.title
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.Bold
        }
        KelthText {
            id: link
            objectName: "onlineQuickMark"
            visible: container.quickMark
            anchors.right: parent.right
            anchors.rightMargin: 20 * container.wf
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("onlineOrderPage.quickMark")
            font.pixelSize: DesignScale.readable(20)
            font.underline: true
            color: Theme.primary
            enabled: !container.controller.guard.busy
            MouseArea {
                anchors.fill: parent
                anchors.margins: -10 * container.hf
                onClicked: container.controller.startQuickMark()
            }
        }
    }
    Repeater {
        model: container.cards
        delegate: Loader {
            id: entry
            required property int index
            required property string kind
            required property string heading
            required property string orderId
            required property int glyph
            required property string name
            required property string number
            required property string typeAndItems
            required property string due
            required property string total
            required property string paymentState
            required property string quickAction
            width: container.width
            sourceComponent: kind === "heading" ? headingRow : cardRow
            Component {
                id: headingRow
                KelthText {
                    objectName: "onlineDueHeading_" + entry.heading
                    leftPadding: 20 * container.wf
                    height: 50 * container.hf
                    verticalAlignment: Text.AlignVCenter
                    text: entry.heading
                    font.pixelSize: DesignScale.readable(20)
                    font.weight: Font.DemiBold
                    color: Theme.primaryDark
                }
            }
            Component {
                id: cardRow
                OnlineOrderOrderItem {
                    orderId: entry.orderId
                    glyph: entry.glyph
                    name: entry.name
                    number: entry.number
                    typeAndItems: entry.typeAndItems
                    due: entry.due
                    total: entry.total
                    paymentState: entry.paymentState
                    quickAction: entry.quickAction
                    actionEnabled: !container.controller.guard.busy
                    onTapped: container.controller.tapCard(container.section, entry.orderId)
                    onQuickActionTapped: container.controller.tapQuickAction(container.section, entry.orderId)
                }
            }
        }
    }
}
