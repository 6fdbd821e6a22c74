import QtQuick
import Kelth.Controls

// The rows of OrderDetailPreview: seat headers, lines with their parts and
// the order note; a scrolling column.
ListView {
    id: list
    objectName: "OrderDetailPreviewList"
    property OrderDetailPreview rows
    property color textColor: "#222222"
    // The rows' own text (seat headers, parts, break lines) over a dark fill.
    property color inkColor: "#222222"
    property color redColor: "#E53935"
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    clip: true
    model: rows
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        id: row
        required property string kind
        required property real indent
        required property string quantity
        required property string text
        required property string amount
        required property bool sent
        required property bool red
        required property real rowFontSize
        readonly property real fontPx: DesignScale.readable(rowFontSize > 0 ? rowFontSize : 14)
        readonly property color ink: red ? list.redColor : (kind === "orderNote" ? Theme.primary : list.inkColor)
        width: list.width
        height: kind === "breakLine" ? 2 * list.wf
              : kind === "seat" ? 60 * DesignScale.heightFactor
              : body.implicitHeight + 8 * DesignScale.heightFactor
        color: kind === "breakLine" ? list.inkColor : (sent ? "#BDBDBD" : "transparent")

        KelthText {
            visible: row.kind === "seat"
            anchors.centerIn: parent
            text: row.text
            color: list.inkColor
            font.pixelSize: row.fontPx
            font.weight: Font.DemiBold
        }
        Item {
            id: body
            visible: row.kind !== "seat" && row.kind !== "breakLine"
            x: 12 * list.wf
            width: parent.width - 24 * list.wf
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: Math.max(name.implicitHeight, money.implicitHeight)
            KelthText {
                id: qty
                visible: row.kind === "line"
                width: 24 * list.wf
                horizontalAlignment: Text.AlignHCenter
                text: row.quantity
                color: list.textColor
                font.pixelSize: row.fontPx
                font.weight: Font.Medium
            }
            KelthText {
                id: name
                x: row.kind === "line" ? 36 * list.wf : row.indent * list.wf
                width: parent.width - x - 70 * list.wf
                wrapMode: Text.Wrap
                text: row.text
                color: row.ink
                font.pixelSize: row.fontPx
                font.weight: row.kind === "line" ? Font.Medium : Font.Normal
            }
            KelthText {
                id: money
                anchors.right: parent.right
                width: 70 * list.wf
                horizontalAlignment: Text.AlignRight
                text: row.amount
                color: row.ink
                font.pixelSize: row.fontPx
                font.weight: row.kind === "line" ? Font.Medium : Font.Normal
            }
        }
    }
}
