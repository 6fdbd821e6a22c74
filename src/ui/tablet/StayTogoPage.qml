import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/stay-togo": eat here or take away; built again on every language key.
Rectangle {
    id: page
    objectName: "StayTogoPage"
    property TabletStayTogoController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    color: "white"
    // The system back is refused here; the way back is the header's home.
    focus: true
    Keys.onBackPressed: (event) => { event.accepted = !page.controller || !page.controller.back() }

    StayTogoPageHeader { id: header; controller: page.controller ? page.controller.header : null }

    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: header.height / 2
        spacing: 120 * page.u
        Repeater {
            model: [{ type: "to go", glyph: 0xF316, key: "kiosk.stayPage.content.toGo" },
                    { type: "stay", glyph: 0xF309, key: "kiosk.stayPage.content.stay" }]
            Rectangle {
                required property var modelData
                objectName: "stayTogoTile_" + modelData.type
                width: 620 * page.u
                height: width
                radius: 40 * page.u
                color: Theme.primary
                Column {
                    anchors.centerIn: parent
                    spacing: 40 * page.u
                    KelthIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: parent.parent.modelData.glyph
                        color: "white"
                        font.pixelSize: 200 * DesignScale.fontFactor
                    }
                    KelthText {
                        objectName: "stayTogoLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: (page.controller ? page.controller.header.refreshKey : "") !== null
                              ? I18n.tr(parent.parent.modelData.key) : ""
                        color: "white"
                        font.bold: true
                        font.pixelSize: 60 * DesignScale.fontFactor
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: page.controller.orderTypeTap(parent.modelData.type) }
            }
        }
    }
}
