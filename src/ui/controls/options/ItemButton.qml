import QtQuick
import Kelth.Controls

// One item tile: the name, or the picture (or short name) over a bar with
// the name and the price; the badge in the corner and the sold-out layer.
Rectangle {
    id: tile
    property string name
    property string shortName
    property string imageUrl
    property string priceText
    property string tileColor
    property string badge
    property bool soldOut: false
    property bool showImages: true
    property bool showPrices: true
    property bool checked: false
    property string soldOutText
    readonly property color ink: tileColor.length > 0 ? tileColor : Theme.primaryDark
    readonly property bool bar: showImages || showPrices
    readonly property real fs: Math.max(11, 15 * DesignScale.fontFactor)
    signal tapped()
    signal longPressed()

    radius: 4
    color: "white"
    border.color: ink
    border.width: 1
    clip: true

    KelthText {
        visible: !tile.showImages
        anchors.fill: parent
        anchors.bottomMargin: tile.bar ? priceBar.height : 0
        anchors.margins: 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 3
        text: tile.name
        color: tile.ink
        font.bold: true
        font.pixelSize: tile.fs
    }
    Image {
        visible: tile.showImages && tile.imageUrl.length > 0
        anchors.fill: parent
        anchors.bottomMargin: priceBar.height
        source: tile.showImages ? tile.imageUrl : ""
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 240
        asynchronous: true
    }
    KelthText {
        visible: tile.showImages && tile.imageUrl.length === 0
        anchors.fill: parent
        anchors.bottomMargin: priceBar.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: tile.shortName
        color: tile.ink
        font.bold: true
        font.pixelSize: tile.fs * 2
    }
    Rectangle {
        id: priceBar
        visible: tile.bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: tile.bar ? barColumn.implicitHeight + 6 : 0
        color: tile.ink
        Column {
            id: barColumn
            anchors.centerIn: parent
            width: parent.width - 8
            KelthText {
                visible: tile.showImages
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                elide: Text.ElideRight
                text: tile.name
                color: "white"
                font.bold: true
                font.pixelSize: tile.fs * 0.9
            }
            KelthText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tile.priceText
                color: "white"
                font.pixelSize: tile.fs * 0.9
            }
        }
    }
    Rectangle {
        visible: tile.soldOut
        anchors.fill: parent
        color: "#80808080"
        KelthText {
            anchors.centerIn: parent
            text: tile.soldOutText
            color: "white"
            font.bold: true
            font.pixelSize: tile.fs
        }
    }
    Rectangle {
        visible: tile.badge.length > 0
        anchors.right: parent.right
        anchors.top: parent.top
        width: badgeText.implicitWidth + 10
        height: badgeText.implicitHeight + 4
        radius: height / 2
        color: tile.ink
        KelthText {
            id: badgeText
            anchors.centerIn: parent
            text: tile.badge
            font.family: "KelthIcons"
            color: "white"
            font.pixelSize: tile.fs * 0.9
            font.bold: true
        }
    }
    Rectangle {
        objectName: "tileCheck"
        visible: tile.checked
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 3
        width: 26
        height: 26
        radius: 13
        color: Theme.primary
        scale: visible ? 1 : 0
        Behavior on scale { NumberAnimation { duration: 150 } }
        KelthIcon { anchors.centerIn: parent; codePoint: 0xF00C; color: "white"; font.pixelSize: 14 }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.tapped()
        onPressAndHold: tile.longPressed()
    }
}
