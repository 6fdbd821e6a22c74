import QtQuick
import Kelth.Controls

// The combo line's sections: each with its limit text and item tiles (a
// check on those the line holds), the inline options of the chosen combo
// part at the bottom, "back" at the top right; the full-screen modifiers of
// a combo part in place of the sections while they are open.
Rectangle {
    id: page
    objectName: "ComboSectionPage"
    required property ComboSectionController controller
    property bool showImages: false
    property string soldOutText
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(13, 18 * DesignScale.fontFactor)
    color: "white"

    Connections {
        target: page.controller
        function onScrollToSection(index) {
            const block = sectionRepeater.itemAt(index)
            if (block) flick.contentY = Math.max(0, Math.min(block.y, flick.contentHeight - flick.height))
        }
    }

    Loader {
        anchors.fill: parent
        active: page.controller.fullScreen && page.controller.fullModifier !== null
        sourceComponent: FullScreenModifierPage { controller: page.controller.fullModifier }
    }

    Item {
        anchors.fill: parent
        visible: !page.controller.fullScreen
        Flickable {
            id: flick
            objectName: "comboScroll"
            x: 10 * page.wf
            y: 70 * page.hf
            width: parent.width - 20 * page.wf
            height: parent.height - y - mini.height
            contentHeight: sections.implicitHeight
            clip: true
            Column {
                id: sections
                width: flick.width
                Repeater {
                    id: sectionRepeater
                    model: page.controller.sections
                    Column {
                        required property var modelData
                        width: sections.width
                        KelthText {
                            text: modelData.name
                            color: modelData.met ? "black" : Theme.error
                            font.bold: true
                            font.pixelSize: page.fs
                        }
                        KelthText {
                            objectName: "sectionLimit"
                            text: modelData.limitText
                            color: modelData.met ? "black" : Theme.error
                            font.bold: true
                            font.pixelSize: page.fs * 0.7
                        }
                        Item { width: 1; height: 10 * page.hf }
                        Flow {
                            id: flow
                            property int sectionIndex: index
                            width: parent.width
                            spacing: 5 * page.wf
                            Repeater {
                                model: modelData.items
                                ItemButton {
                                    required property var modelData
                                    required property int index
                                    width: 116.5 * page.wf
                                    height: 110 * page.hf
                                    name: modelData.name
                                    shortName: modelData.shortName
                                    priceText: modelData.priceText
                                    tileColor: modelData.tileColor
                                    badge: modelData.badge
                                    soldOut: modelData.soldOut
                                    soldOutText: page.soldOutText
                                    checked: modelData.inLine
                                    showImages: page.showImages
                                    onTapped: page.controller.tapItem(flow.sectionIndex, index)
                                }
                            }
                        }
                        Item { width: 1; height: 20 * page.hf }
                        required property int index
                    }
                }
            }
        }
        Column {
            id: mini
            anchors.bottom: parent.bottom
            width: parent.width
            height: miniLoader.active ? implicitHeight : 0
            Rectangle { width: parent.width; height: miniLoader.active ? 1 : 0; color: Theme.primaryDark }
            Loader {
                id: miniLoader
                width: parent.width
                active: page.controller.miniModifier !== null
                sourceComponent: MiniModifierView { controller: page.controller.miniModifier }
            }
        }
        Rectangle {
            objectName: "comboBack"
            anchors.right: parent.right
            anchors.rightMargin: 20 * page.wf
            y: 10 * page.hf
            width: 120 * page.wf
            height: 50 * page.hf
            radius: 8
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: page.controller.backText
                color: "white"
                font.pixelSize: Math.max(13, 16 * DesignScale.fontFactor)
            }
            MouseArea { anchors.fill: parent; onClicked: page.controller.back() }
        }
    }
}
