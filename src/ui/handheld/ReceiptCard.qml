import QtQuick
import Kelth.Controls as KC
import Kelth.Handheld

// A receipt card of an invoice as `pageData` describes it: number, table,
// time and server, the seats' lines, the paid or void stamp and the amounts
// block; a tap anywhere on it is reported.
Rectangle {
    id: card
    property var pageData
    property int pageIndex
    signal tapped()
    readonly property real wf: KC.DesignScale.widthFactor
    readonly property real hf: KC.DesignScale.heightFactor
    readonly property real ff: KC.DesignScale.fontFactor
    color: "white"
    clip: true
    MouseArea { anchors.fill: parent; onClicked: card.tapped() }
    Rectangle {
        id: header
        width: parent.width
        height: 100 * card.hf
        color: KC.Theme.primary
        Column {
            anchors.fill: parent
            anchors.margins: 12 * card.wf
            spacing: 6 * card.hf
            KC.LeftRightText {
                width: parent.width
                height: 36 * card.hf
                leftText: card.pageData ? card.pageData.number : ""
                rightText: card.pageData ? card.pageData.table : ""
                color: "white"
                fontSize: 20 * card.ff
            }
            KC.LeftRightText {
                width: parent.width
                height: 36 * card.hf
                leftText: card.pageData ? card.pageData.time : ""
                rightText: card.pageData ? card.pageData.server : ""
                color: "white"
                fontSize: 20 * card.ff
            }
        }
    }
    Flickable {
        id: lines
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        contentHeight: seats.height
        clip: true
        // The lines scroll; a tap on them is the card's too.
        MouseArea {
            width: lines.width
            height: Math.max(lines.height, seats.height)
            onClicked: card.tapped()
        }
        Column {
            id: seats
            width: parent.width
            Repeater {
                model: card.pageData ? card.pageData.seats : []
                delegate: Column {
                    id: seat
                    width: seats.width
                    property var block: modelData
                    Rectangle {
                        visible: seat.block.heading
                        width: parent.width
                        height: visible ? 60 * card.hf : 0
                        color: KC.Theme.primaryLight
                        Row {
                            anchors.centerIn: parent
                            spacing: 8 * card.wf
                            KC.KelthIcon {
                                codePoint: seat.block.shared ? 62330 : 0xF007
                                color: "black"
                                font.pixelSize: 24 * card.ff
                            }
                            KC.KelthText {
                                text: seat.block.label || ""
                                font.bold: true
                                font.pixelSize: 22 * card.ff
                                color: "black"
                            }
                        }
                    }
                    Repeater {
                        model: seat.block.lines
                        delegate: Item {
                            id: line
                            width: seat.width
                            height: Math.max(name.implicitHeight, amount.implicitHeight) + 10 * card.hf
                            KC.KelthText {
                                id: quantity
                                x: 5 * card.wf
                                y: 5 * card.hf
                                width: line.width * 0.15 - 10 * card.wf
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.quantity
                                font.bold: true
                                font.pixelSize: 20 * card.ff
                                color: "black"
                            }
                            Column {
                                id: name
                                x: line.width * 0.15 + 5 * card.wf
                                y: 5 * card.hf
                                width: line.width * 0.67 - 10 * card.wf
                                KC.KelthText {
                                    width: parent.width
                                    wrapMode: Text.Wrap
                                    textFormat: Text.PlainText
                                    text: modelData.name
                                    font.bold: true
                                    font.pixelSize: 20 * card.ff
                                    color: "black"
                                }
                                Repeater {
                                    model: modelData.rows
                                    delegate: KC.KelthText {
                                        width: name.width
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: modelData.text
                                        font.bold: modelData.red
                                        font.pixelSize: 15 * card.ff
                                        color: modelData.red ? "#D32F2F" : "black"
                                    }
                                }
                            }
                            KC.KelthText {
                                id: amount
                                x: line.width * 0.82 + 5 * card.wf
                                y: 5 * card.hf
                                width: line.width * 0.18 - 10 * card.wf
                                horizontalAlignment: Text.AlignRight
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 12
                                text: modelData.amount
                                font.bold: true
                                font.pixelSize: 20 * card.ff
                                color: "black"
                            }
                        }
                    }
                }
            }
        }
    }
    Image {
        objectName: "invoicePaidStamp"
        anchors.centerIn: lines
        width: 200 * card.wf
        height: width
        sourceSize.width: width
        fillMode: Image.PreserveAspectFit
        visible: !!card.pageData && card.pageData.stamp === "paid"
        source: visible ? "qrc:/assets/images/paid.png" : ""
    }
    // No picture of a void stamp ships: the word, boxed and turned.
    Rectangle {
        objectName: "invoiceVoidStamp"
        anchors.centerIn: lines
        visible: !!card.pageData && card.pageData.stamp === "void"
        width: voidText.implicitWidth + 30 * card.wf
        height: voidText.implicitHeight + 16 * card.hf
        rotation: -20
        color: "transparent"
        border.color: "#D32F2F"
        border.width: 5 * card.wf
        radius: 8 * card.wf
        KC.KelthText {
            id: voidText
            anchors.centerIn: parent
            text: KC.I18n.tr("void")
            color: "#D32F2F"
            font.bold: true
            font.pixelSize: 48 * card.ff
        }
    }
    Rectangle {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: 180 * card.hf
        color: KC.Theme.primary
        PaymentInfoView {
            anchors.fill: parent
            anchors.margins: 12 * card.wf
            cells: card.pageData ? card.pageData.amounts : []
        }
    }
}
