import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The tablet's settings screen: the title bar, the section labels with the
// exit entry on the left, the chosen section on the right.
Rectangle {
    id: page
    objectName: "SettingsPage"
    property TabletSettingsController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property string selected: controller ? controller.selectedLabel : ""
    color: "white"

    LandscapeModeSimpleHeader {
        id: header
        title: page.controller ? page.controller.title : ""
        onBack: if (page.controller) page.controller.back()
    }

    Rectangle {
        id: column
        objectName: "settingsLabels"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: 600 * DesignScale.widthFactor
        color: "#F2F2F2"

        Column {
            width: parent.width
            Repeater {
                model: page.controller ? page.controller.labels : []
                delegate: Rectangle {
                    required property string modelData
                    readonly property bool current: modelData === page.selected
                    objectName: "settingsLabel_" + modelData
                    width: column.width
                    height: Math.max(120 * page.u, DesignScale.minTapTarget)
                    color: current ? Theme.primary : "transparent"
                    KelthText {
                        x: 48 * page.u
                        width: parent.width - 72 * page.u
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: I18n.tr("tabletSettings.section" + modelData)
                        color: parent.current ? "white" : Theme.primary
                        font.pixelSize: 36 * page.u
                        font.weight: Font.Bold
                    }
                    MouseArea { anchors.fill: parent; onClicked: page.controller.onLabelChange(modelData) }
                }
            }
        }

        Item {
            objectName: "settingsExit"
            anchors.left: parent.left
            anchors.leftMargin: 48 * page.u
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 48 * page.u
            width: exitRow.width
            height: Math.max(80 * page.u, DesignScale.minTapTarget)
            Row {
                id: exitRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 20 * page.u
                Image {
                    objectName: "settingsExitIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48 * page.u
                    height: width
                    sourceSize.width: 96
                    sourceSize.height: 96
                    source: page.controller ? page.controller.tintedIcon("sign-out.svg", Theme.primary) : ""
                }
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("tabletSettings.exit")
                    color: Theme.primary
                    font.pixelSize: 36 * page.u
                    font.weight: Font.Bold
                }
            }
            TapArea { onClicked: if (page.controller) page.controller.exitClick() }
        }
    }

    Rectangle {
        id: panel
        objectName: "settingsContent"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: column.right
        anchors.right: parent.right
        color: "white"

        Loader {
            anchors.fill: parent
            active: !!(page.selected === "General" && page.controller && page.controller.general !== null)
            sourceComponent: SettingsPageGeneral { controller: page.controller.general }
        }
        Loader {
            anchors.fill: parent
            active: !!(page.selected === "Device" && page.controller && page.controller.device !== null)
            sourceComponent: SettingsPageDevice { controller: page.controller.device }
        }
        Loader {
            anchors.fill: parent
            active: page.selected === "About"
            sourceComponent: SettingsPageAbout { versionText: page.controller ? page.controller.versionText : "" }
        }
    }
}
