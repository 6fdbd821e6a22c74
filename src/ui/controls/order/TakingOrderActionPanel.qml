import QtQuick
import Kelth.Controls

// The order actions: a column of icon cells on the staff POS, a strip of
// text buttons under the subtotal on the handheld.
Rectangle {
    id: panel
    objectName: "TakingOrderActionPanel"
    required property ActionPanelController controller
    readonly property real ff: DesignScale.fontFactor
    // On the staff POS the column never gets narrower than its design width,
    // so that its readable labels fit.
    implicitWidth: controller.handheld ? 720 : Math.max(70 * ff, 70)
    // The handheld's strip: the subtotal over a row of buttons never lower than a finger.
    readonly property real stripButtonHeight: Math.max(44, 60 * ff)
    implicitHeight: controller.handheld ? Math.max(140 * ff, 80 * ff + stripButtonHeight) : 800
    color: controller.handheld ? "#EEEEEE" : Qt.lighter(Theme.primaryLight, 1.05)
    border.color: "#BDBDBD"

    Flickable {
        visible: !panel.controller.handheld
        anchors.fill: parent
        contentHeight: cells.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: cells
            width: parent.width
            Repeater {
                model: panel.controller.handheld ? [] : panel.controller.cells
                Item {
                    required property var modelData
                    objectName: "action_" + modelData.action
                    width: cells.width
                    // Grows when the readable label needs more than the design height.
                    height: Math.max(66 * panel.ff, cellContent.implicitHeight + 6)
                    Rectangle {
                        anchors.fill: parent
                        color: Theme.primaryLight
                        opacity: modelData.enabled ? 1 : 0.3
                    }
                    Column {
                        id: cellContent
                        anchors.centerIn: parent
                        width: parent.width - 4
                        spacing: 2
                        KelthIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            codePoint: modelData.glyph
                            color: Theme.primary
                            opacity: modelData.enabled ? 1 : 0.5
                            font.pixelSize: 25 * panel.ff
                        }
                        KelthText {
                            // Broken only between words ("Código promocional" keeps
                            // its words whole); the cell grows with the lines.
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData.label
                            color: modelData.enabled ? "black" : "grey"
                            font.pixelSize: DesignScale.readable(11)
                            font.weight: Font.Medium
                            lineHeight: 1.0
                            wrapMode: Text.WordWrap
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#BDBDBD" }
                    TapArea {
                        enabled: modelData.enabled
                        onClicked: panel.controller.tap(modelData.action)
                    }
                }
            }
        }
    }
    Column {
        visible: panel.controller.handheld
        anchors.fill: parent
        anchors.margins: 10 * panel.ff
        KelthText {
            width: parent.width
            height: 60 * panel.ff
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: panel.controller.subtotalText
            font.bold: true
            font.pixelSize: 30 * panel.ff
        }
        ListView {
            objectName: "actionStrip"
            width: parent.width
            height: panel.stripButtonHeight
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            model: panel.controller.handheld ? panel.controller.cells : []
            delegate: Button {
                required property var modelData
                objectName: "action_" + modelData.action
                // As wide as the label needs: the row scrolls.
                width: Math.max(150 * panel.ff, implicitWidth)
                height: panel.stripButtonHeight
                backgroundColor: "white"
                borderColor: Theme.primaryDark
                textColor: Theme.primaryDark
                text: modelData.label
                fontSize: 25 * panel.ff
                onPressed: panel.controller.tap(modelData.action)
            }
        }
    }
}
