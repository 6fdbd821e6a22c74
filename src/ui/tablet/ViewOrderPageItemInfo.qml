import QtQuick
import Kelth.Controls
import Kelth.Tablet

// A line's picture (or its name in the box) beside its name, "Promo: "
// names, modifier text and note.
Row {
    id: info
    objectName: "ViewOrderPageItemInfo"
    property var line: ({})
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    spacing: 30 * u

    Rectangle {
        id: box
        width: 180 * info.u
        height: width
        radius: 12 * info.u
        color: "#F5F5F5"
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            visible: status === Image.Ready
            source: info.line.imageUrl || ""
            fillMode: Image.Stretch
            asynchronous: true
            cache: true
            sourceSize.width: 360
        }
        KelthText {
            visible: !picture.visible
            anchors.fill: parent
            anchors.margins: 10 * info.u
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            elide: Text.ElideRight
            text: info.line.itemName || ""
            font.bold: true
            font.pixelSize: 28 * DesignScale.fontFactor
        }
    }

    Column {
        objectName: "itemInfoTexts"
        width: info.width - box.width - info.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4 * info.u
        KelthText {
            objectName: "itemInfoName"
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: info.line.name || ""
            font.bold: true
            font.pixelSize: 36 * DesignScale.fontFactor
        }
        Repeater {
            model: info.line.promotions || []
            KelthText {
                required property string modelData
                objectName: "itemInfoPromotion"
                width: parent.width
                elide: Text.ElideRight
                text: modelData
                color: "#D32F2F"
                font.pixelSize: 28 * DesignScale.fontFactor
            }
        }
        KelthText {
            objectName: "itemInfoModifiers"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            text: info.line.modifiers || ""
            color: "#757575"
            font.pixelSize: 28 * DesignScale.fontFactor
        }
        Item { width: 1; height: 8 * info.u; visible: note.visible }
        KelthText {
            id: note
            objectName: "itemInfoNote"
            visible: text.length > 0
            width: parent.width
            elide: Text.ElideRight
            text: info.line.note || ""
            color: "#D32F2F"
            font.pixelSize: 28 * DesignScale.fontFactor
        }
    }
}
