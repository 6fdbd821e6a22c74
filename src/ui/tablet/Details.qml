import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The item cards: one large card per item of the category, opened at the
// tapped tile, with arrows to the neighbours and a close control that brings
// the panel back to the grid.
Item {
    id: details
    objectName: "Details"
    property TabletMenuPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property int current: controller ? controller.cardIndex : 0
    readonly property int count: controller ? controller.items.count : 0

    ListView {
        id: cards
        objectName: "detailCards"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 500
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: details.controller ? details.controller.items : null
        Component.onCompleted: positionViewAtIndex(details.current, ListView.Beginning)
        currentIndex: details.current
        onCurrentIndexChanged: if (details.controller) details.controller.setCardIndex(currentIndex)
        delegate: Item {
            id: cardItem
            required property int index
            required property string name
            required property string cardImage
            required property string description
            required property var cardPrices
            required property var buttons
            required property int cardCount
            readonly property bool adds: details.controller && !details.controller.digitalMenu
            objectName: "detailCard_" + index
            width: cards.width
            height: cards.height

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 90 * details.wf
                anchors.rightMargin: 90 * details.wf
                anchors.bottomMargin: 20 * details.hf
                radius: 20 * details.wf
                color: "white"
                border.width: 1
                border.color: "#DDDDDD"
                clip: true

                Column {
                    anchors.fill: parent
                    anchors.margins: 24 * details.wf
                    spacing: 16 * details.hf

                    Rectangle {
                        width: parent.width
                        height: parent.height * 0.55
                        radius: 14 * details.wf
                        color: "#FAFAFA"
                        clip: true
                        Image {
                            anchors.fill: parent
                            visible: cardItem.cardImage.length > 0
                            source: visible ? cardItem.cardImage : ""
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: 1024
                            asynchronous: true
                            cache: true
                        }
                        KelthText {
                            anchors.fill: parent
                            anchors.margins: 24 * details.wf
                            visible: cardItem.cardImage.length === 0
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            elide: Text.ElideRight
                            text: cardItem.name
                            font.pixelSize: 60 * DesignScale.fontFactor
                            font.weight: Font.Bold
                        }
                    }

                    KelthText {
                        objectName: "detailName"
                        width: parent.width
                        elide: Text.ElideRight
                        text: cardItem.name
                        color: Theme.textSelection
                        font.pixelSize: 44 * DesignScale.fontFactor
                        font.weight: Font.Bold
                    }

                    KelthText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        text: cardItem.description
                        color: "#555555"
                        font.pixelSize: 30 * DesignScale.fontFactor
                    }

                    Item {
                        width: parent.width
                        height: add.height + 20 * details.hf
                        Row {
                            objectName: "detailPrices"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 24 * details.wf
                            Repeater {
                                model: cardItem.cardPrices
                                KelthText {
                                    required property string modelData
                                    text: modelData
                                    color: Theme.primary
                                    font.pixelSize: 40 * DesignScale.fontFactor
                                    font.weight: Font.Bold
                                }
                            }
                        }
                        AddToOrderButton {
                            id: add
                            objectName: "detailAdd"
                            visible: cardItem.adds
                            card: true
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width * 0.45
                            buttons: cardItem.buttons
                            onAdd: (variantId) => details.controller.addTap(cardItem.index, variantId, true)
                        }
                        Rectangle {
                            objectName: "detailBadge"
                            visible: cardItem.adds && cardItem.cardCount > 0
                            anchors.right: add.right
                            anchors.top: add.top
                            anchors.rightMargin: -width / 3
                            anchors.topMargin: -height / 3
                            width: Math.max(52 * details.wf, badgeText.implicitWidth + 16)
                            height: width
                            radius: width / 2
                            color: "#E53935"
                            KelthText {
                                id: badgeText
                                anchors.centerIn: parent
                                text: cardItem.cardCount
                                color: "white"
                                font.pixelSize: 28 * DesignScale.fontFactor
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }

    KelthIcon {
        objectName: "detailLeft"
        visible: details.current >= 1
        anchors.left: parent.left
        anchors.leftMargin: 20 * details.wf
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF31D  // chevron-left
        color: Theme.primary
        font.pixelSize: 60 * DesignScale.fontFactor
        TapArea { onClicked: details.controller.setCardIndex(details.current - 1) }
    }
    KelthIcon {
        objectName: "detailRight"
        visible: details.current < details.count - 1
        anchors.right: parent.right
        anchors.rightMargin: 20 * details.wf
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF37E  // chevron-right
        color: Theme.primary
        font.pixelSize: 60 * DesignScale.fontFactor
        TapArea { onClicked: details.controller.setCardIndex(details.current + 1) }
    }
    KelthIcon {
        objectName: "detailClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.rightMargin: 100 * details.wf
        anchors.topMargin: 10 * details.hf
        codePoint: 0xF2BA  // close
        color: Theme.primary
        font.pixelSize: 60 * DesignScale.fontFactor
        TapArea { onClicked: details.controller.backToGrid() }
    }
}
