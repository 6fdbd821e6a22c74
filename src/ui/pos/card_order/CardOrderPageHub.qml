import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card-order hub: a button per card-order kind the member may sell, in
// a grid of two columns, or the no-permission text.
PosMainContent {
    id: page
    objectName: "CardOrderPageHub"
    required property CardOrderPageHubController controller
    readonly property real sf: DesignScale.fontFactor

    Rectangle {
        anchors.fill: parent
        color: "#f4f4f4"
        KelthText {
            objectName: "cardOrderHubNoPermission"
            visible: page.controller.noPermission
            anchors.centerIn: parent
            text: I18n.tr("noPermission")
            color: "#333333"
            font.pixelSize: 28 * page.sf
        }
        Grid {
            id: grid
            visible: !page.controller.noPermission
            anchors.centerIn: parent
            columns: 2
            spacing: 24 * page.sf
            readonly property real side: Math.min(360 * page.sf, (page.height - 3 * spacing) / 2)
            Repeater {
                model: page.controller.buttons
                KelthIconTextButton {
                    required property var modelData
                    objectName: "cardOrderHub_" + modelData.route
                    width: grid.side
                    height: grid.side
                    icon: modelData.glyph
                    text: I18n.tr(modelData.labelKey)
                    fill: Theme.primary
                    foregroundColor: "white"
                    iconFontSize: 96 * page.sf
                    textFontSize: 28 * page.sf
                    textWidth: grid.side - 24 * page.sf
                    spacing: 20 * page.sf
                    onPressed: page.controller.open(modelData.route)
                }
            }
        }
    }
}
