import QtQuick
import Kelth.Controls
import Kelth.Pos

// The picked order: header, column captions, lines, totals and the one
// action (complete an open order, repeat any other); grey with a hint while
// nothing is picked.
Rectangle {
    id: panel
    objectName: "OrderHistoryPageOrderPreview"
    required property OrderHistoryPageController controller
    readonly property OrderHistoryPreview preview: controller.preview
    readonly property real sf: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    color: preview.hasOrder ? Theme.tertiary : Qt.rgba(222 / 255, 222 / 255, 222 / 255, 1)

    KelthText {
        visible: !panel.preview.hasOrder
        anchors.centerIn: parent
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: I18n.tr("pos.orderHistoryPage.noOrderSelected")
        font.pixelSize: DesignScale.readable(28)
        color: "#555555"
    }

    Item {
        anchors.fill: parent
        visible: panel.preview.hasOrder
        OrderHistoryPageOrderPreviewHeader {
            id: header
            width: parent.width
            preview: panel.preview
        }
        Rectangle {
            id: captions
            anchors.top: header.bottom
            width: parent.width
            height: 40 * panel.hf
            color: Qt.rgba(222 / 255, 222 / 255, 222 / 255, 1)
            Row {
                anchors.fill: parent
                anchors.leftMargin: 10 * panel.sf
                KelthText { width: 70 * panel.sf; anchors.verticalCenter: parent.verticalCenter; text: "Qty"; font.pixelSize: DesignScale.readable(16); font.weight: Font.DemiBold; color: Theme.primaryDark }
                KelthText { width: 350 * panel.sf; anchors.verticalCenter: parent.verticalCenter; text: "Item"; font.pixelSize: DesignScale.readable(16); font.weight: Font.DemiBold; color: Theme.primaryDark }
                KelthText { anchors.verticalCenter: parent.verticalCenter; text: "Price"; font.pixelSize: DesignScale.readable(16); font.weight: Font.DemiBold; color: Theme.primaryDark }
            }
        }
        // The lines read on white inside the panel's colour.
        Rectangle {
            anchors.top: captions.bottom
            anchors.bottom: totals.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 6 * panel.sf
            color: "white"
            OrderHistoryPageOrderPreviewContent {
                anchors.fill: parent
                preview: panel.preview
            }
        }
        OrderHistoryPageOrderPreviewCalculation {
            id: totals
            anchors.bottom: action.top
            width: parent.width
            preview: panel.preview
        }
        Rectangle {
            id: action
            objectName: "historyAction"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 70 * panel.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: panel.preview.actionLabel
                color: "white"
                font.pixelSize: DesignScale.readable(22)
                font.weight: Font.Bold
            }
            MouseArea { anchors.fill: parent; onClicked: panel.controller.act() }
        }
    }
}
