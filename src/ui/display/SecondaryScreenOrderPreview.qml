import QtQuick
import Kelth.Controls
import Kelth.Display

// The running order: column heads, the lines and the totals block.
Rectangle {
    id: preview
    objectName: "orderPreview"
    property var delivery: null
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    color: delivery ? delivery.tertiary : "#137391"
    Behavior on color { ColorAnimation { duration: DisplayContext.themeAnimationMs } }

    OrderPreview {
        id: previewRows
        delivery: preview.delivery
    }

    Rectangle {
        id: heads
        objectName: "orderHeads"
        width: parent.width
        height: 44 * preview.u
        color: "#EEEEEE"
        Repeater {
            model: [
                { key: "orderHeader.qty", x: 20, w: 70 },
                { key: "orderHeader.item", x: 90, w: 350 },
                { key: "orderHeader.price", x: 440, w: 110 }
            ]
            delegate: KelthText {
                required property var modelData
                x: modelData.x * preview.u
                width: modelData.w * preview.u
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: I18n.tr(modelData.key)
                color: preview.delivery ? preview.delivery.primaryDark : "#137391"
                font.pixelSize: 20 * preview.ff
                font.weight: 700
            }
        }
    }
    SecondaryScreenOrderPreviewContent {
        anchors.top: heads.bottom
        anchors.bottom: totals.top
        width: parent.width
        rows: previewRows.lines
    }
    SecondaryScreenOrderCalculation {
        id: totals
        objectName: "orderCalculation"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        visible: preview.delivery !== null && preview.delivery.hasOrder
        theme: preview.delivery
        rows: previewRows.totals
    }
}
