import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The tip of the current order: the header, the mode switch beside the
// entry, the presets beside the number keyboard, and done.
Rectangle {
    id: view
    objectName: "TipAdjustView"
    signal done(var value)
    property HandheldTipAdjustController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real key: Math.max(DesignScale.minTapTarget, 110 * Math.min(wf, hf))
    implicitWidth: 680 * wf
    implicitHeight: column.implicitHeight
    radius: 12
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 90 * view.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("tip")
                color: "white"
                font.bold: true
                font.pixelSize: 34 * view.ff
            }
        }
        Item { width: 1; height: 20 * view.hf }
        Rectangle {
            id: input
            x: 20 * view.wf
            width: parent.width - 40 * view.wf
            height: 90 * view.hf
            border.width: 2
            border.color: Theme.primary
            radius: 6
            Rectangle {
                objectName: "tipModeSwitch"
                width: parent.width / 2
                height: parent.height
                radius: 6
                color: Theme.primary
                Row {
                    anchors.centerIn: parent
                    spacing: 10 * view.wf
                    KelthText {
                        objectName: "tipModeLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.tr(view.controller ? view.controller.modeKey : "percent")
                        color: "white"
                        font.pixelSize: 28 * view.ff
                    }
                    KelthIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: 0xF4E2  // caret-down
                        color: "white"
                        font.pixelSize: 28 * view.ff
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: view.controller.switchMode() }
            }
            KelthText {
                objectName: "tipEntry"
                x: parent.width / 2
                width: parent.width / 2
                height: parent.height
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
                text: view.controller ? view.controller.entryText : ""
                color: Theme.textSelection
                font.pixelSize: 34 * view.ff
            }
        }
        Item { width: 1; height: 20 * view.hf }
        Row {
            x: 20 * view.wf
            width: parent.width - 40 * view.wf
            spacing: 20 * view.wf
            Column {
                id: presets
                width: 160 * view.wf
                spacing: 15 * view.hf
                Repeater {
                    model: view.controller ? view.controller.presets : []
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "tipPreset_" + index
                        width: presets.width
                        height: Math.max(DesignScale.minTapTarget, 90 * view.hf)
                        radius: 8
                        color: Theme.primaryLight
                        Column {
                            anchors.centerIn: parent
                            KelthText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: modelData.percent !== ""
                                text: modelData.percent
                                color: Theme.primaryDark
                                font.pixelSize: 22 * view.ff
                            }
                            KelthText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: modelData.amount
                                color: Theme.primaryDark
                                font.bold: true
                                font.pixelSize: 24 * view.ff
                            }
                        }
                        MouseArea { anchors.fill: parent; onClicked: view.controller.tipButtonOnClicked(index) }
                    }
                }
            }
            NumberKeyboard {
                objectName: "tipKeyboard"
                width: parent.width - presets.width - parent.spacing
                keyWidth: Math.min(view.key, width / 3)
                keyHeight: view.key
                iconSize: 30 * view.ff
                fontSize: 36 * view.ff
                textColor: Theme.primary
                backgroundColor: "white"
                borderColor: Theme.primaryLight
                onKeyPress: (k) => view.controller.press(k)
            }
        }
        Item { width: 1; height: 20 * view.hf }
        Button {
            objectName: "tipDone"
            x: 20 * view.wf
            width: parent.width - 40 * view.wf
            height: Math.max(DesignScale.minTapTarget, 90 * view.hf)
            text: I18n.tr("done")
            fontSize: 30 * view.ff
            backgroundColor: Theme.primary
            noBorder: true
            onPressed: view.controller.doneOnClicked()
        }
        Item { width: 1; height: 20 * view.hf }
    }
}
