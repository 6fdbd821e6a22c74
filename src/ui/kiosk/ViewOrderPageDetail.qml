import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// One cart line: picture, texts, quantity box, edit, comment, price and
// delete. Every control acts on this line.
Item {
    id: line
    objectName: "cartLine_" + index
    required property var modelData
    required property int index
    property ViewOrderPageController controller
    property real u: DesignScale.widthFactor
    readonly property color warning: "#E67676"
    readonly property bool busy: line.controller ? line.controller.guard.busy : false
    height: Math.max(texts.implicitHeight, 150 * u) + 40 * u

    component Glyph: Rectangle {
        id: glyph
        property int codePoint
        property color ink: Theme.primary
        property bool active: true
        signal clicked()
        width: 64 * line.u
        height: 64 * line.u
        radius: 12 * line.u
        color: "transparent"
        opacity: active ? 1 : 0.35
        KelthIcon {
            anchors.centerIn: parent
            codePoint: glyph.codePoint
            color: glyph.ink
            font.pixelSize: 40 * line.u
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
        anchors.leftMargin: 24 * line.u
        anchors.rightMargin: 16 * line.u
        anchors.topMargin: 20 * line.u
        anchors.bottomMargin: 20 * line.u
        spacing: 12 * line.u

        Image {
            objectName: "cartLinePicture"
            width: 130 * line.u
            height: 130 * line.u
            source: line.modelData.imageUrl
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 260
            asynchronous: true
        }
        Column {
            id: texts
            width: row.width - 130 * line.u - quantity.width - edit.width - comment.width - price.width
                   - remove.width - 6 * row.spacing
            spacing: 4 * line.u
            KelthText {
                objectName: "cartLineName"
                width: parent.width
                wrapMode: Text.Wrap
                text: line.modelData.name
                font.pixelSize: 30 * line.u
                font.weight: Font.Bold
            }
            Repeater {
                model: line.modelData.promotions
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLinePromotion"
                    width: texts.width
                    elide: Text.ElideRight
                    text: modelData
                    color: line.warning
                    font.pixelSize: 24 * line.u
                }
            }
            KelthText {
                objectName: "cartLineModifiers"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                text: line.modelData.modifiers
                color: "#666666"
                font.pixelSize: 24 * line.u
            }
            Repeater {
                model: line.modelData.combos
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLineCombo"
                    width: texts.width
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    text: modelData
                    color: "#666666"
                    font.pixelSize: 24 * line.u
                }
            }
            KelthText {
                objectName: "cartLineNote"
                width: parent.width
                elide: Text.ElideRight
                text: line.modelData.note
                color: line.warning
                font.pixelSize: 24 * line.u
            }
        }
        Row {
            id: quantity
            anchors.verticalCenter: parent.verticalCenter
            Glyph {
                objectName: "cartLineMinus"
                codePoint: 62238
                active: line.modelData.canReduce
                onClicked: if (line.controller) line.controller.reduceQty(line.index)
            }
            KelthText {
                objectName: "cartLineQuantity"
                width: 64 * line.u
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: line.modelData.quantity
                font.pixelSize: 32 * line.u
                font.weight: Font.Bold
            }
            Glyph {
                objectName: "cartLinePlus"
                codePoint: 62228
                onClicked: if (line.controller) line.controller.addQty(line.index)
            }
        }
        Rectangle {
            id: edit
            objectName: "cartLineEdit"
            anchors.verticalCenter: parent.verticalCenter
            width: 120 * line.u
            height: 64 * line.u
            radius: 12 * line.u
            border.width: 2
            border.color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 8 * line.u
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12 * line.u
                text: I18n.tr("kiosk.viewOrder.edit")
                color: Theme.primary
                font.pixelSize: 26 * line.u
                font.weight: Font.Bold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (line.controller) line.controller.editClick(line.index)
            }
        }
        Glyph {
            id: comment
            objectName: "cartLineComment"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62381
            active: !line.busy
            onClicked: if (line.controller) line.controller.commentClick(line.index)
        }
        Column {
            id: price
            anchors.verticalCenter: parent.verticalCenter
            width: 150 * line.u
            KelthText {
                objectName: "cartLinePrice"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12 * line.u
                text: line.modelData.price
                font.pixelSize: 28 * line.u
                font.weight: Font.Bold
            }
            Repeater {
                model: line.modelData.promotionAmounts
                delegate: KelthText {
                    required property string modelData
                    objectName: "cartLinePromotionAmount"
                    width: price.width
                    horizontalAlignment: Text.AlignRight
                    text: modelData
                    color: line.warning
                    font.pixelSize: 24 * line.u
                }
            }
        }
        Glyph {
            id: remove
            objectName: "cartLineDelete"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 62138
            ink: line.warning
            active: !line.busy
            onClicked: if (line.controller) line.controller.deleteClick(line.index)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24 * line.u
        anchors.rightMargin: 24 * line.u
        height: 1
        color: "#E0E0E0"
    }
}
