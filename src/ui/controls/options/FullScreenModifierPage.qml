import QtQuick
import Kelth.Controls

// Every option of one item at once: the variants and each modifier group
// with its limit text (the error colour once done found it short), seven
// buttons a row, and "done" at the bottom.
Rectangle {
    id: page
    objectName: "FullScreenModifierPage"
    required property FullScreenModifierController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real fs: Math.max(13, 20 * DesignScale.fontFactor)
    readonly property real cellWidth: (width - 40 * wf - (controller.columns - 1) * 5 * wf) / controller.columns
    color: "white"

    Connections {
        target: page.controller
        function onScrollToGroup(index) {
            const block = groupRepeater.itemAt(index)
            if (block) flick.contentY = Math.max(0, Math.min(block.y, flick.contentHeight - flick.height))
        }
    }

    Flickable {
        id: flick
        objectName: "fullModifierScroll"
        anchors.fill: parent
        anchors.bottomMargin: doneButton.height + 30 * page.hf
        contentHeight: content.implicitHeight + 20 * page.hf
        clip: true
        Column {
            id: content
            x: 20 * page.wf
            y: 20 * page.hf
            width: page.width - 40 * page.wf
            spacing: 10 * page.hf
            KelthText {
                visible: page.controller.variants.length > 0
                text: page.controller.variantTitle
                color: Theme.primary
                font.bold: true
                font.pixelSize: page.fs
            }
            Flow {
                visible: page.controller.variants.length > 0
                width: parent.width
                spacing: 5 * page.wf
                Repeater {
                    model: page.controller.variants
                    Item {
                        required property var modelData
                        width: page.cellWidth
                        height: page.cellWidth / 2
                        OptionButton {
                            visible: !modelData.empty
                            anchors.fill: parent
                            text: modelData.name
                            chosen: modelData.chosen
                            tint: Theme.primary
                            fontSize: page.fs
                            onTapped: page.controller.tapVariant(modelData.id)
                        }
                    }
                }
            }
            Item { width: 1; height: 10 * page.hf; visible: page.controller.variants.length > 0 }
            Repeater {
                id: groupRepeater
                model: page.controller.groups
                Column {
                    required property var modelData
                    readonly property color tint: modelData.color ? modelData.color : Theme.primaryDark
                    width: content.width
                    spacing: 10 * page.hf
                    KelthText {
                        objectName: "groupHeader"
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: modelData.name + modelData.limitText
                        color: modelData.met ? parent.tint : Theme.error
                        font.bold: true
                        font.pixelSize: page.fs
                    }
                    Flow {
                        width: parent.width
                        spacing: 5 * page.wf
                        Repeater {
                            model: modelData.items
                            OptionButton {
                                required property var modelData
                                width: page.cellWidth
                                height: page.cellWidth / 2
                                text: modelData.name
                                chosen: modelData.chosen
                                tint: parent.parent.tint
                                fontSize: page.fs
                                onTapped: page.controller.tapModifier(modelData.id)
                            }
                        }
                    }
                    Item { width: 1; height: 10 * page.hf }
                }
            }
        }
    }
    Rectangle {
        id: doneButton
        objectName: "fullModifierDone"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 15 * page.hf
        width: 300 * page.wf
        height: 100 * page.hf
        radius: 8
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: page.controller.doneText
            color: "white"
            font.pixelSize: Math.max(16, 30 * DesignScale.fontFactor)
            font.bold: true
        }
        MouseArea { anchors.fill: parent; onClicked: page.controller.done() }
    }
}
