import QtQuick
import Kelth.Controls
import Kelth.Pos

// The seat split: one column per guest seat, the shared lines' share on top,
// the seat's own lines below.
Item {
    id: view
    objectName: "SplitSeatView"
    required property SplitSeatController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    ListView {
        objectName: "splitSeatColumns"
        anchors.fill: parent
        anchors.leftMargin: 16 * view.wf
        anchors.rightMargin: 16 * view.wf
        orientation: ListView.Horizontal
        spacing: 16 * view.wf
        clip: true
        model: view.controller.columns
        delegate: Rectangle {
            id: column
            required property int index
            required property var modelData
            objectName: "splitGuestColumn_" + index
            width: 250 * view.wf
            height: ListView.view.height
            border.color: "#DDDDDD"
            radius: 6

            KelthText {
                id: heading
                objectName: "splitGuestHeading"
                x: 10 * view.wf
                y: 10 * view.hf
                text: column.modelData.heading
                font.bold: true
                font.pixelSize: 28 * view.ff
            }
            Flickable {
                id: body
                anchors.top: heading.bottom
                anchors.topMargin: 8 * view.hf
                anchors.bottom: footer.top
                x: 10 * view.wf
                width: parent.width - 20 * view.wf
                contentHeight: lines.implicitHeight
                clip: true
                Column {
                    id: lines
                    width: body.width
                    KelthText {
                        text: I18n.tr("labels.shared")
                        color: "#616161"
                        font.pixelSize: 22 * view.ff
                    }
                    Repeater {
                        model: column.modelData.shared
                        SplitLineRow {
                            required property var modelData
                            width: lines.width
                            amountShare: 0.19
                            row: modelData
                        }
                    }
                    KelthText {
                        objectName: "splitSeatTitle"
                        topPadding: 8 * view.hf
                        text: column.modelData.seatTitle
                        color: "#616161"
                        font.pixelSize: 22 * view.ff
                    }
                    Repeater {
                        model: column.modelData.own
                        SplitLineRow {
                            required property var modelData
                            width: lines.width
                            amountShare: 0.19
                            row: modelData
                        }
                    }
                }
            }
            KelthText {
                id: footer
                objectName: "splitGuestSubtotal"
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.rightMargin: 10 * view.wf
                topPadding: 10 * view.hf
                bottomPadding: 10 * view.hf
                text: column.modelData.subtotal
                font.bold: true
                font.pixelSize: 26 * view.ff
            }
        }
    }
}
