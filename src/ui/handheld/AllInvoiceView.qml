import QtQuick
import Kelth.Controls as KC
import Kelth.Handheld

// The group's invoices as receipt cards on a grey backdrop; a tap on a card
// closes with that invoice, the close icon with none.
Rectangle {
    id: view
    objectName: "allInvoiceView"
    property AllInvoiceViewController controller
    signal done(var value)
    readonly property real wf: KC.DesignScale.widthFactor
    readonly property real hf: KC.DesignScale.heightFactor
    readonly property real ff: KC.DesignScale.fontFactor
    implicitWidth: 720 * wf
    implicitHeight: 1280 * hf
    color: Qt.rgba(0x75 / 255, 0x75 / 255, 0x75 / 255, 0.8)

    KC.KelthIcon {
        objectName: "allInvoiceClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 30 * view.wf
        codePoint: 0xF2BA  // close
        color: "white"
        font.pixelSize: 50 * view.ff
        KC.TapArea { anchors.fill: parent; onClicked: if (view.controller) view.controller.close() }
    }

    KC.DualRingSpinner {
        anchors.centerIn: parent
        width: 120 * view.wf
        height: width
        color: "white"
        visible: !view.controller || !view.controller.loaded
        running: visible
    }

    PageCarouselController { id: cards; count: carousel.count }

    PageCarousel {
        id: carousel
        objectName: "invoiceCards"
        anchors.top: parent.top
        anchors.topMargin: 130 * view.hf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60 * view.hf
        width: parent.width
        viewportFraction: 0.8
        enlargeCenterPage: true
        enlargeFactor: 0.3
        model: view.controller && view.controller.loaded ? view.controller.cards : []
        page: Rectangle {
            id: card
            property var pageData
            property int pageIndex
            objectName: "invoiceCard_" + pageIndex
            color: "white"
            clip: true
            MouseArea { anchors.fill: parent; onClicked: if (view.controller) view.controller.choose(card.pageIndex) }
            Rectangle {
                id: header
                width: parent.width
                height: 100 * view.hf
                color: KC.Theme.primary
                Column {
                    anchors.fill: parent
                    anchors.margins: 12 * view.wf
                    spacing: 6 * view.hf
                    KC.LeftRightText {
                        width: parent.width
                        height: 36 * view.hf
                        leftText: card.pageData ? card.pageData.number : ""
                        rightText: card.pageData ? card.pageData.table : ""
                        color: "white"
                        fontSize: 20 * view.ff
                    }
                    KC.LeftRightText {
                        width: parent.width
                        height: 36 * view.hf
                        leftText: card.pageData ? card.pageData.time : ""
                        rightText: card.pageData ? card.pageData.server : ""
                        color: "white"
                        fontSize: 20 * view.ff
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
                    onClicked: if (view.controller) view.controller.choose(card.pageIndex)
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
                                height: visible ? 60 * view.hf : 0
                                color: KC.Theme.primaryLight
                                Row {
                                    anchors.centerIn: parent
                                    spacing: 8 * view.wf
                                    KC.KelthIcon {
                                        codePoint: seat.block.shared ? 62330 : 0xF007
                                        color: "black"
                                        font.pixelSize: 24 * view.ff
                                    }
                                    KC.KelthText {
                                        text: seat.block.label || ""
                                        font.bold: true
                                        font.pixelSize: 22 * view.ff
                                        color: "black"
                                    }
                                }
                            }
                            Repeater {
                                model: seat.block.lines
                                delegate: Item {
                                    id: line
                                    width: seat.width
                                    height: Math.max(name.implicitHeight, amount.implicitHeight) + 10 * view.hf
                                    KC.KelthText {
                                        id: quantity
                                        x: 5 * view.wf
                                        y: 5 * view.hf
                                        width: line.width * 0.15 - 10 * view.wf
                                        horizontalAlignment: Text.AlignHCenter
                                        text: modelData.quantity
                                        font.bold: true
                                        font.pixelSize: 20 * view.ff
                                        color: "black"
                                    }
                                    Column {
                                        id: name
                                        x: line.width * 0.15 + 5 * view.wf
                                        y: 5 * view.hf
                                        width: line.width * 0.67 - 10 * view.wf
                                        KC.KelthText {
                                            width: parent.width
                                            wrapMode: Text.Wrap
                                            textFormat: Text.PlainText
                                            text: modelData.name
                                            font.bold: true
                                            font.pixelSize: 20 * view.ff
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
                                                font.pixelSize: 15 * view.ff
                                                color: modelData.red ? "#D32F2F" : "black"
                                            }
                                        }
                                    }
                                    KC.KelthText {
                                        id: amount
                                        x: line.width * 0.82 + 5 * view.wf
                                        y: 5 * view.hf
                                        width: line.width * 0.18 - 10 * view.wf
                                        horizontalAlignment: Text.AlignRight
                                        fontSizeMode: Text.HorizontalFit
                                        minimumPixelSize: 12
                                        text: modelData.amount
                                        font.bold: true
                                        font.pixelSize: 20 * view.ff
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
                width: 200 * view.wf
                height: width
                sourceSize.width: width
                fillMode: Image.PreserveAspectFit
                visible: card.pageData && card.pageData.stamp === "paid"
                source: visible ? "qrc:/assets/images/paid.png" : ""
            }
            // No picture of a void stamp ships: the word, boxed and turned.
            Rectangle {
                objectName: "invoiceVoidStamp"
                anchors.centerIn: lines
                visible: card.pageData && card.pageData.stamp === "void"
                width: voidText.implicitWidth + 30 * view.wf
                height: voidText.implicitHeight + 16 * view.hf
                rotation: -20
                color: "transparent"
                border.color: "#D32F2F"
                border.width: 5 * view.wf
                radius: 8 * view.wf
                KC.KelthText {
                    id: voidText
                    anchors.centerIn: parent
                    text: KC.I18n.tr("void")
                    color: "#D32F2F"
                    font.bold: true
                    font.pixelSize: 48 * view.ff
                }
            }
            Rectangle {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: 180 * view.hf
                color: KC.Theme.primary
                PaymentInfoView {
                    anchors.fill: parent
                    anchors.margins: 12 * view.wf
                    cells: card.pageData ? card.pageData.amounts : []
                }
            }
        }
        controller: cards
    }
}
