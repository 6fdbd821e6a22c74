import QtQuick
import Kelth.Controls
import Kelth.Pos

// The floor plan of one area: the area bar (two or more sections), the plan
// of the drawn section or its editor, and the dine-in footer; the display
// settings open in a bottom sheet. Every size of the plan comes from the
// controller.
PosMainContent {
    id: page
    objectName: "FloorPlanPage"
    required property FloorPlanController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property var plan: controller.plan
    readonly property var screen: [DesignScale.windowWidth, DesignScale.windowHeight, DesignScale.heightFactor]
    onScreenChanged: controller.setScreen(screen[0], screen[1], screen[2])
    Component.onCompleted: controller.setScreen(screen[0], screen[1], screen[2])

    Item {
        anchors.fill: parent

        Rectangle {
            id: areaBar
            objectName: "floorAreaBar"
            visible: page.controller.showAreaBar
            width: parent.width
            height: visible ? 65 * page.hf : 0
            color: Qt.rgba(Theme.primaryLight.r, Theme.primaryLight.g, Theme.primaryLight.b, 0.5)
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.primary
            }
            Row {
                anchors.fill: parent
                anchors.margins: 10 * page.wf
                spacing: 10 * page.wf
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("floorPlan.area")
                    color: Theme.primary
                    font.pixelSize: 20 * page.ff
                    font.bold: true
                }
                Repeater {
                    model: page.controller.sections
                    Button {
                        required property var modelData
                        required property int index
                        objectName: "areaButton_" + index
                        readonly property bool selected: index === page.controller.selectedIndex
                        anchors.verticalCenter: parent.verticalCenter
                        width: 200 * page.wf
                        height: areaBar.height - 10 * page.hf
                        text: modelData.name
                        fontSize: 20 * page.ff
                        borderRadius: 8 * page.wf
                        backgroundColor: selected ? Theme.primaryDark : "white"
                        textColor: selected ? "white" : Theme.primaryDark
                        borderColor: Theme.primaryDark
                        onPressed: page.controller.selectArea(index)
                    }
                }
            }
        }

        Rectangle {
            id: tabPage
            objectName: "floorTabPage"
            anchors.top: areaBar.bottom
            anchors.bottom: footer.top
            width: parent.width
            clip: true
            color: page.plan.fill ? page.plan.fill : Theme.primary

            Item {
                id: planArea
                objectName: "floorPlanArea"
                anchors.centerIn: parent
                width: page.plan.planWidth
                height: page.plan.planHeight
                visible: !page.controller.editMode
                Repeater {
                    model: page.plan.decorations
                    FloorDecoration {
                        required property var modelData
                        view: modelData
                    }
                }
                Repeater {
                    model: page.plan.tables
                    FloorTable {
                        required property var modelData
                        required property int index
                        objectName: "floorTable_" + index
                        view: modelData
                        onTapped: page.controller.tapTable(index)
                    }
                }
            }
            Loader {
                anchors.centerIn: parent
                active: page.controller.editMode && page.controller.editor !== null
                sourceComponent: EditFloorPlanPage { controller: page.controller.editor }
            }
        }

        DineInPageFooter {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            controller: page.controller
        }

        // The display settings: a modal bottom sheet.
        Item {
            anchors.fill: parent
            visible: page.controller.settingsOpen
            z: 800
            Rectangle {
                objectName: "settingSheetBarrier"
                anchors.fill: parent
                color: "#66000000"
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.controller.settingsOpen = false
                }
            }
            Rectangle {
                objectName: "settingSheet"
                anchors.bottom: parent.bottom
                width: parent.width
                height: strip.height + 2 * page.hf
                color: "white"
                MouseArea { anchors.fill: parent }
                Rectangle {
                    width: parent.width
                    height: 2 * page.hf
                    color: Theme.primary
                }
                FloorPlanSettingStrip {
                    id: strip
                    y: 2 * page.hf
                    width: parent.width
                    controller: page.controller
                }
            }
        }
    }
}
