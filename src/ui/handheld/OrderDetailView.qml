import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The current order's lines: the header line, then per seat its bar (with
// two or more seats) and its lines; the controller decides what a tap does.
Rectangle {
    id: view
    objectName: "OrderDetailView"
    required property HandheldOrderDetailController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real fs: Math.max(12, 24 * ff)
    color: "white"

    Connections {
        target: view.controller
        function onScrollToEnd() { Qt.callLater(list.positionViewAtEnd) }
    }

    Row {
        id: header
        objectName: "orderDetailHeader"
        x: 8 * view.wf
        width: parent.width - 16 * view.wf
        height: 80 * view.hf
        Repeater {
            model: [view.controller.numberText, view.controller.tableText,
                    view.controller.guestText, view.controller.serverText]
            KelthText {
                required property string modelData
                width: header.width / 4
                height: header.height
                leftPadding: 4
                rightPadding: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                elide: Text.ElideRight
                text: modelData
                color: "black"
                font.pixelSize: view.controller.headerFontSize * view.ff
            }
        }
    }
    Rectangle {
        id: divider
        anchors.top: header.bottom
        width: parent.width
        height: 1
        color: "#cccccc"
    }

    ListView {
        id: list
        objectName: "orderDetailList"
        anchors.top: divider.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: view.controller
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property int index
            required property string kind
            required property string label
            required property bool shared
            required property bool highlighted
            required property var quantity
            required property var description
            required property string amount
            required property bool selected
            required property bool sent
            readonly property color ink: selected ? "white" : "#1a1a1a"
            objectName: "orderRow_" + index
            width: ListView.view.width
            height: kind === "seat" ? Math.max(44, 60 * view.hf)
                    : kind === "break" ? Math.max(12, 20 * view.hf)
                    : Math.max(48, 60 * view.hf, lines.implicitHeight + 20 * view.hf)

            // A seat bar.
            Rectangle {
                visible: row.kind === "seat"
                anchors.fill: parent
                color: row.highlighted ? Theme.primaryDark : Theme.primaryLight
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 20 * view.wf
                    spacing: 12 * view.wf
                    KelthIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: row.shared ? 62330 : 0xF007  // the shared seat; a person
                        color: row.highlighted ? "white" : "black"
                        font.pixelSize: view.fs
                    }
                    KelthText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.label
                        color: row.highlighted ? "white" : "black"
                        font.pixelSize: view.fs
                        font.bold: true
                    }
                }
                MouseArea {
                    objectName: "seatBar"
                    anchors.fill: parent
                    enabled: view.controller.selectable
                    onClicked: view.controller.tapSeat(row.index)
                }
            }

            // A break line: a rule and nothing else.
            Item {
                visible: row.kind === "break"
                anchors.fill: parent
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 10 * view.wf
                    width: parent.width - 20 * view.wf
                    height: 2
                    color: Theme.textSelection
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: view.controller.tapLine(row.index)
                }
            }

            // A line: quantity, description, amount.
            Rectangle {
                visible: row.kind === "line"
                anchors.fill: parent
                color: row.selected ? Theme.primary : row.sent ? "#d6d6d6" : "white"
                MouseArea {
                    objectName: "lineTap"
                    anchors.fill: parent
                    onClicked: view.controller.tapLine(row.index)
                }
                Item {
                    id: quantityCell
                    width: parent.width * 0.15
                    height: parent.height
                    Rectangle {
                        visible: view.controller.selectable
                        anchors.centerIn: parent
                        width: Math.max(44, parent.width * 0.7)
                        height: Math.max(40, 50 * view.hf)
                        radius: 4
                        color: "transparent"
                        border.width: 2
                        border.color: row.selected ? "white" : Theme.textSelection
                    }
                    KelthText {
                        anchors.centerIn: parent
                        text: String(row.quantity)
                        color: row.ink
                        font.pixelSize: view.fs
                        font.bold: true
                    }
                    MouseArea {
                        objectName: "quantityCell"
                        anchors.fill: parent
                        enabled: view.controller.selectable
                        onClicked: view.controller.tapQuantity(row.index)
                    }
                }
                Column {
                    id: lines
                    anchors.left: quantityCell.right
                    anchors.right: amountText.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4 * view.hf
                    Repeater {
                        model: row.kind === "line" ? row.description : []
                        KelthText {
                            required property var modelData
                            width: lines.width
                            wrapMode: Text.Wrap
                            text: modelData.text
                            font.bold: modelData.bold
                            color: modelData.red ? (row.selected ? "#ffd0d0" : "#d32f2f") : row.ink
                            font.pixelSize: modelData.bold ? view.fs : view.fs * 0.85
                        }
                    }
                }
                KelthText {
                    id: amountText
                    anchors.right: parent.right
                    anchors.rightMargin: 16 * view.wf
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.2
                    horizontalAlignment: Text.AlignRight
                    text: row.amount
                    color: row.ink
                    font.pixelSize: view.fs
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: "#e0e0e0"
                }
            }
        }
    }
}
