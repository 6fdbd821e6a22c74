import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/dine-in": the app bar with the back arrow, one tab per floor section and
// the selected section's plan, scrolled sideways; the tiles come from the
// controller, which also decides what a table's tap opens.
Rectangle {
    id: page
    objectName: "DineInPage"
    property HandheldDineInPage controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    // The plan's available height in design units: below the app bar and the tabs' reserve.
    readonly property real available: height / hf - 110 - 100
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "dineInBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            TapArea { reach: 30 * page.ff; onClicked: page.controller.back() }
        }
    }

    ListView {
        id: tabs
        objectName: "dineInTabs"
        anchors.top: bar.bottom
        width: parent.width
        height: 90 * page.hf
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: page.controller ? page.controller.tabs : []
        delegate: Item {
            required property string modelData
            required property int index
            readonly property bool current: page.controller.currentTab === index
            objectName: "dineInTab_" + index
            width: Math.max(label.implicitWidth + 60 * page.wf, 160 * page.wf)
            height: tabs.height
            KelthText {
                id: label
                anchors.centerIn: parent
                text: parent.modelData
                color: parent.current ? Theme.primary : "#666666"
                font.weight: parent.current ? Font.Bold : Font.Normal
                font.pixelSize: 30 * page.ff
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 6 * page.hf
                color: Theme.primary
                visible: parent.current
            }
            MouseArea { anchors.fill: parent; onClicked: page.controller.selectTab(parent.index) }
        }
    }

    Flickable {
        id: plan
        objectName: "dineInPlan"
        readonly property int section: page.controller ? page.controller.currentTab : 0
        anchors.top: tabs.bottom
        anchors.topMargin: 10 * page.hf
        width: parent.width
        height: page.available * page.hf
        clip: true
        contentWidth: Math.max(width, surface.width)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            id: surface
            objectName: "dineInSurface"
            readonly property int revision: page.controller ? page.controller.revision : 0
            width: page.controller ? page.controller.planWidth(plan.section, page.available) * page.hf : 0
            height: plan.height
            color: "#F5F5F5"

            Repeater {
                model: { surface.revision; return page.controller ? page.controller.tables(plan.section, page.available) : [] }
                DineInTable {
                    required property var modelData
                    required property int index
                    objectName: "dineInTable_" + modelData.name
                    entry: modelData
                    unit: page.hf
                    onTapped: page.controller.tapTable(plan.section, index)
                }
            }
            Repeater {
                model: { surface.revision; return page.controller ? page.controller.decorations(plan.section, page.available) : [] }
                DineInDecoration {
                    required property var modelData
                    required property int index
                    objectName: "dineInDecoration_" + index
                    entry: modelData
                    unit: page.hf
                }
            }
        }
    }
}
