import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The floor plan of the dine-in sections: the header, one tab per section
// and one plan page per section, swiped sideways; the tiles come from the
// controller, which loads the live tables of the tab tapped.
Rectangle {
    id: page
    objectName: "TablesThumbnailPage"
    property TablesThumbnailController controller
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    // The plan's available height in design units.
    readonly property real available: height / hf - 70 - 100
    color: "white"

    LandscapeModeSimpleHeader {
        id: header
        title: I18n.tr("Please select a table")
        onBack: page.controller.back()
    }

    Row {
        id: tabs
        objectName: "planTabs"
        anchors.top: header.bottom
        height: 80 * page.hf
        x: 24 * page.wf
        spacing: 24 * page.wf
        Repeater {
            model: page.controller ? page.controller.tabs : []
            Item {
                required property string modelData
                required property int index
                readonly property bool current: page.controller.currentTab === index
                objectName: "planTab_" + index
                width: label.implicitWidth + 48 * page.wf
                height: tabs.height
                KelthText {
                    id: label
                    anchors.centerIn: parent
                    text: parent.modelData
                    color: parent.current ? Theme.primaryDark : Theme.cursor
                    font.weight: parent.current ? Font.Bold : Font.Normal
                    font.pixelSize: 36 * DesignScale.fontFactor
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 6 * page.hf
                    color: Theme.primaryDark
                    visible: parent.current
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { page.controller.selectTab(parent.index); plans.currentIndex = parent.index }
                }
            }
        }
    }

    ListView {
        id: plans
        objectName: "planPages"
        anchors.top: tabs.bottom
        anchors.topMargin: 20 * page.hf
        anchors.bottom: parent.bottom
        width: parent.width
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: page.controller ? page.controller.tabs.length : 0
        delegate: Flickable {
            id: plan
            required property int index
            objectName: "planPage_" + index
            width: plans.width
            height: plans.height
            clip: true
            // Sideways when wider than the screen; a swipe at its end moves the pages.
            contentWidth: Math.max(width, surface.width)
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            interactive: contentWidth > width
            boundsBehavior: Flickable.StopAtBounds

            Rectangle {
                id: surface
                readonly property int revision: page.controller ? page.controller.revision : 0
                width: page.controller ? page.controller.planWidth(plan.index, page.available) * page.hf : 0
                height: page.available * page.hf
                color: "#F2F2F2"

                Repeater {
                    model: { surface.revision; return page.controller ? page.controller.tables(plan.index, page.available) : [] }
                    TablesThumbnailPageTable {
                        required property var modelData
                        required property int index
                        objectName: "planTable_" + modelData.name
                        entry: modelData
                        unit: page.hf
                        onTapped: page.controller.tapTable(plan.index, index)
                    }
                }
                Repeater {
                    model: { surface.revision; return page.controller ? page.controller.decorations(plan.index, page.available) : [] }
                    TablesThumbnailPageDecoration {
                        required property var modelData
                        required property int index
                        objectName: "planDecoration_" + plan.index + "_" + index
                        entry: modelData
                        unit: page.hf
                    }
                }
            }
        }
    }
}
