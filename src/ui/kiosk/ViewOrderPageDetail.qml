import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One cart line: picture, texts, quantity box, edit, comment, price and
// delete. Every control acts on this detail.
Item {
    id: detail
    objectName: "cartLine_" + row
    // One entry of the controller's lines, and its place among them.
    property var line: ({"name": "", "promotions": [], "modifiers": "", "combos": [], "note": "", "price": "",
                         "promotionAmounts": [], "quantity": 0, "canReduce": false, "imageUrl": ""})
    property int row: -1
    property ViewOrderPageController controller
    property real u: DesignScale.widthFactor
    readonly property color warning: "#E67676"
    readonly property bool busy: detail.controller ? detail.controller.guard.busy : false
    height: Math.max(texts.implicitHeight, 150 * u) + 40 * u

    component Glyph: Rectangle {
        id: glyph
        property int codePoint
        property color ink: Theme.primary
        property bool active: true
        signal clicked()
        width: 64 * detail.u
        height: 64 * detail.u
        radius: 12 * detail.u
        color: "transparent"
        opacity: active ? 1 : 0.35
        KelthIcon {
            anchors.centerIn: parent
            codePoint: glyph.codePoint
            color: glyph.ink
            font.pixelSize: 40 * detail.u
        }
        MouseArea {
            anchors.fill: parent
            enabled: glyph.active
            onClicked: glyph.clicked()
        }
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 24 * detail.u
        anchors.rightMargin: 16 * detail.u
        anchors.topMargin: 20 * detail.u
        anchors.bottomMargin: 20 * detail.u
        spacing: 12 * detail.u

        Image {
            objectName: "cartLinePicture"
            width: 130 * detail.u
            height: 130 * detail.u
            source: detail.line.imageUrl
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 260
            asynchronous: true
        }
        Column {
            id: texts
            width: row.width - 130 * detail.u - quantity.width - edit.width - comment.width - price.width
                   - remove.width - 6 * row.spacing
            spacing: 4 * detail.u
            KelthText {
                objectName: "cartLineName"
                width: parent.width
                wrapMode: Text.Wrap
                text: detail.line.name
                font.pixelSize: 30 * detail.u
                font.weight: Font.Bold
            }
            Repeater {
                model: detail.line.promotions
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLinePromotion"
                    width: texts.width
                    elide: Text.ElideRight
                    text: modelData
                    color: detail.warning
                    font.pixelSize: 24 * detail.u
                }
            }
            KelthText {
                objectName: "cartLineModifiers"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: detail.line.modifiers
                color: "#666666"
                font.pixelSize: 24 * detail.u
            }
            Repeater {
                model: detail.line.combos
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLineCombo"
                    width: texts.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    text: modelData
                    color: "#666666"
                    font.pixelSize: 24 * detail.u
                }
            }
            KelthText {
                objectName: "cartLineNote"
                width: parent.width
                elide: Text.ElideRight
                text: detail.line.note
                color: detail.warning
                font.pixelSize: 24 * detail.u
            }
        }
        Row {
            id: quantity
            anchors.verticalCenter: parent.verticalCenter
            Glyph {
                objectName: "cartLineMinus"
                codePoint: 62238
                active: detail.line.canReduce
                onClicked: if (detail.controller) detail.controller.reduceQty(detail.row)
            }
            KelthText {
                objectName: "cartLineQuantity"
                width: 64 * detail.u
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: detail.line.quantity
                font.pixelSize: 32 * detail.u
                font.weight: Font.Bold
            }
            Glyph {
                objectName: "cartLinePlus"
                codePoint: 62228
                onClicked: if (detail.controller) detail.controller.addQty(detail.row)
            }
        }
        Rectangle {
            id: edit
            objectName: "cartLineEdit"
            anchors.verticalCenter: parent.verticalCenter
            width: 120 * detail.u
            height: 64 * detail.u
            radius: 12 * detail.u
            border.width: 2
            border.color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 8 * detail.u
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12 * detail.u
                text: I18n.tr("kiosk.viewOrder.edit")
                color: Theme.primary
                font.pixelSize: 26 * detail.u
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (detail.controller) detail.controller.editClick(detail.row)
            }
        }
        Glyph {
            id: comment
            objectName: "cartLineComment"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62381
            active: !detail.busy
            onClicked: if (detail.controller) detail.controller.commentClick(detail.row)
        }
        Column {
            id: price
            anchors.verticalCenter: parent.verticalCenter
            width: 150 * detail.u
            KelthText {
                objectName: "cartLinePrice"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12 * detail.u
                text: detail.line.price
                font.pixelSize: 28 * detail.u
                font.weight: Font.Bold
            }
            Repeater {
                model: detail.line.promotionAmounts
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLinePromotionAmount"
                    width: price.width
                    horizontalAlignment: Text.AlignRight
                    text: modelData
                    color: detail.warning
                    font.pixelSize: 24 * detail.u
                }
            }
        }
        Glyph {
            id: remove
            objectName: "cartLineDelete"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62138
            ink: detail.warning
            active: !detail.busy
            onClicked: if (detail.controller) detail.controller.deleteClick(detail.row)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24 * detail.u
        anchors.rightMargin: 24 * detail.u
        height: 1
        color: "#E0E0E0"
    }
}
