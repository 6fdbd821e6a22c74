import QtQuick
import Kelth.Controls
import Kelth.Pos

// The scrolling order lines, seat by seat, as OrderDetailListModel builds
// them; taps go back to the model.
Rectangle {
    id: list
    objectName: "OrderDetailList"
    required property OrderDetailListModel model
    readonly property real ff: DesignScale.fontFactor
    color: "white"
    clip: true

    ListView {
        id: view
        objectName: "orderLines"
        anchors.fill: parent
        model: list.model
        boundsBehavior: Flickable.StopAtBounds
        Connections {
            target: list.model
            function onScrollToRow(row) { view.positionViewAtIndex(row, ListView.Beginning) }
        }
        delegate: Loader {
            id: row
            required property int index
            required property string kind
            required property int indent
            required property string text
            required property string quantity
            required property string price
            required property string togo
            required property string note
            required property string sendTime
            required property bool sendTimeSent
            required property var promotions
            required property bool selected
            required property bool sent
            required property bool invalid
            required property bool sharedSeat
            width: view.width
            readonly property color background: selected ? Theme.primary : sent ? "#BDBDBD" : "white"
            readonly property color ink: invalid ? "red" : selected ? "white" : "#DE000000"
            sourceComponent: kind === "seat" ? seatBar
                             : kind === "line" ? lineRow
                             : kind === "breakLine" ? breakRow
                             : kind === "discount" ? discountRow : subRow

            Component {
                id: seatBar
                Rectangle {
                    objectName: "seatBar"
                    width: row.width
                    height: 30 * list.ff
                    color: row.selected ? Theme.primaryDark : Theme.primaryLight
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 10 * list.ff
                        spacing: 8 * list.ff
                        KelthIcon {
                            codePoint: row.sharedSeat ? 0xF3DA : 0xF3DC
                            color: row.selected ? "white" : "black"
                            font.pixelSize: 16 * list.ff
                        }
                        KelthText {
                            text: row.text
                            color: row.selected ? "white" : "black"
                            font.pixelSize: 15 * list.ff
                            font.bold: true
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: list.model.tap(row.index) }
                }
            }
            Component {
                id: lineRow
                Rectangle {
                    objectName: "lineRow"
                    width: row.width
                    height: Math.max(48 * list.ff, texts.implicitHeight + 16 * list.ff)
                    color: row.background
                    MouseArea { anchors.fill: parent; onClicked: list.model.tap(row.index) }
                    Item {
                        id: qty
                        width: parent.width * 0.15
                        height: parent.height
                        Rectangle {
                            objectName: "quantityBox"
                            anchors.centerIn: parent
                            width: Math.max(36 * list.ff, qtyText.implicitWidth + 12 * list.ff)
                            height: 32 * list.ff
                            radius: 4
                            color: "transparent"
                            border.color: row.ink
                            KelthText {
                                id: qtyText
                                anchors.centerIn: parent
                                text: row.quantity
                                color: row.ink
                                font.bold: true
                                font.pixelSize: 16 * list.ff
                            }
                        }
                        MouseArea {
                            objectName: "quantityTap"
                            anchors.fill: parent
                            onClicked: list.model.tapQuantity(row.index)
                        }
                    }
                    Column {
                        id: texts
                        x: qty.width
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.64
                        spacing: 2
                        KelthText {
                            width: parent.width
                            text: row.text
                            color: row.ink
                            font.bold: true
                            font.pixelSize: 16 * list.ff
                            wrapMode: Text.Wrap
                            maximumLineCount: row.selected ? 100 : 2
                            elide: Text.ElideRight
                        }
                        KelthText {
                            visible: row.togo.length > 0
                            text: row.togo
                            color: row.selected ? "white" : "black"
                            font.bold: true
                            font.pixelSize: 13 * list.ff
                        }
                        KelthText {
                            visible: row.note.length > 0
                            width: parent.width
                            text: row.note
                            wrapMode: Text.Wrap
                            color: row.selected ? "white" : "black"
                            font.bold: true
                            font.pixelSize: 13 * list.ff
                        }
                        KelthText {
                            visible: row.sendTime.length > 0
                            text: row.sendTime
                            color: row.sendTimeSent ? "white" : "#EC5151"
                            font.bold: true
                            font.italic: true
                            font.pixelSize: 13 * list.ff
                        }
                        Repeater {
                            model: row.promotions
                            KelthText {
                                required property string modelData
                                text: modelData
                                color: "#D32F2F"
                                font.bold: true
                                font.pixelSize: 13 * list.ff
                            }
                        }
                    }
                    KelthText {
                        anchors.right: parent.right
                        anchors.rightMargin: 10 * list.ff
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.21 - 10 * list.ff
                        horizontalAlignment: Text.AlignRight
                        text: row.price
                        color: row.ink
                        font.bold: true
                        font.pixelSize: 16 * list.ff
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
                }
            }
            Component {
                id: breakRow
                Rectangle {
                    objectName: "breakLineRow"
                    width: row.width
                    height: 20 * list.ff
                    color: row.selected ? Theme.primary : "white"
                    Rectangle { anchors.centerIn: parent; width: parent.width - 20; height: 3; color: "black" }
                    MouseArea { anchors.fill: parent; onClicked: list.model.tap(row.index) }
                }
            }
            Component {
                id: subRow
                Rectangle {
                    objectName: "subRow"
                    width: row.width
                    height: Math.max(34 * list.ff, subTexts.implicitHeight + 10 * list.ff)
                    color: row.background
                    MouseArea { anchors.fill: parent; onClicked: list.model.tap(row.index) }
                    Column {
                        id: subTexts
                        x: row.width * 0.15 + (row.indent - 1) * 24 * list.ff
                        width: row.width - x - 10 * list.ff
                        anchors.verticalCenter: parent.verticalCenter
                        KelthText {
                            width: parent.width
                            text: (row.kind === "comboItem" ? "" : "- ") + row.text
                            color: row.selected ? "white" : "#DE000000"
                            font.pixelSize: 14 * list.ff
                            wrapMode: Text.Wrap
                            maximumLineCount: row.selected ? 100 : 2
                            elide: Text.ElideRight
                        }
                        KelthText {
                            visible: row.note.length > 0
                            width: parent.width
                            text: row.note
                            color: row.selected ? "white" : "#DE000000"
                            font.pixelSize: 13 * list.ff
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
            Component {
                id: discountRow
                Rectangle {
                    objectName: "discountRow"
                    width: row.width
                    height: 30 * list.ff
                    color: "white"
                    KelthText {
                        x: row.width * 0.15
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.text
                        color: "#D32F2F"
                        font.pixelSize: 14 * list.ff
                    }
                    KelthText {
                        anchors.right: parent.right
                        anchors.rightMargin: 10 * list.ff
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.price
                        color: "#D32F2F"
                        font.pixelSize: 14 * list.ff
                    }
                }
            }
        }
    }
}
