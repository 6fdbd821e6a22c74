import QtQuick
import Kelth.Controls
import Kelth.Pos

// The more-settings panel over the top of the page; a tap below closes it.
Item {
    id: view
    objectName: "MoreSettingsView"
    property MoreSettingsController controller: MoreSettingsController {}

    Component.onCompleted: controller.attach(PosShell)

    MouseArea {
        anchors.top: panel.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        onClicked: view.controller.close()
    }

    // The shadow below the panel.
    Rectangle {
        anchors.left: panel.left
        anchors.right: panel.right
        anchors.top: panel.bottom
        height: 8
        gradient: Gradient {
            GradientStop { position: 0; color: "#60000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }
    Rectangle {
        id: panel
        objectName: "moreSettingsPanel"
        width: parent.width
        height: flow.implicitHeight + 16
        color: Theme.primaryLight
        // Taps between the entries stay on the panel.
        MouseArea { objectName: "moreSettingsPanelArea"; anchors.fill: parent }
        Flow {
            id: flow
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, view.controller.entries.length * 110)
            Repeater {
                model: view.controller.entries
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "moreSetting_" + index
                    width: 110
                    height: entryColumn.implicitHeight + 8
                    Column {
                        id: entryColumn
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: glyph.implicitHeight + 20
                            height: width
                            radius: width / 2
                            color: Theme.primaryDark
                            KelthIcon {
                                id: glyph
                                anchors.centerIn: parent
                                codePoint: modelData.icon
                                color: "white"
                                font.pixelSize: 25
                            }
                        }
                        KelthText {
                            width: 106
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: modelData.label
                            color: Theme.primaryDark
                            font.pixelSize: 14
                            font.weight: Font.Medium
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: view.controller.pressed(index) }
                }
            }
        }
    }
}
