import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The order-taking app bar: back, then hold, pay, the multi-select toggle
// and send, each a share of the screen's width.
Rectangle {
    id: bar
    objectName: "TakingOrderPageHeader"
    required property HandheldTakingOrderHeaderController controller
    readonly property real ff: DesignScale.fontFactor
    readonly property real size: controller.fontSize * ff
    color: Theme.primary

    Row {
        anchors.fill: parent
        Item {
            width: bar.width * 0.15
            height: bar.height
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF31D  // chevron-left
                color: "white"
                font.pixelSize: 34 * bar.ff
            }
            TapArea {
                objectName: "takingOrderBack"
                onClicked: bar.controller.back()
            }
        }
        Item { width: bar.width * 0.0425; height: 1 }
        Repeater {
            model: [
                { action: "hold", share: 0.17 },
                { action: "pay", share: 0.10 },
                { action: "multiSelect", share: 0.23 },
                { action: "send", share: 0.18 }
            ]
            Item {
                required property var modelData
                width: bar.width * modelData.share + bar.width * 0.0425
                height: bar.height
                Button {
                    id: action
                    objectName: "headerAction_" + modelData.action
                    anchors.verticalCenter: parent.verticalCenter
                    width: bar.width * modelData.share
                    height: Math.max(44, bar.height * 0.7)
                    padding: 0
                    backgroundColor: "white"
                    borderColor: "white"
                    textColor: Theme.primaryDark
                    opacity: modelData.action === "pay" && bar.controller.multiSelect ? 0.5 : 1
                    fontSize: bar.size
                    text: modelData.action === "multiSelect" ? bar.controller.multiSelectLabel
                                                             : I18n.tr(modelData.action)
                    // A long label ("Selección múltiple") takes two lines at its size
                    // rather than losing its end; only what still does not fit shrinks.
                    content: KelthText {
                        objectName: "headerActionLabel"
                        width: action.width - 8
                        height: action.height - 4
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 12
                        lineHeight: 0.9
                        text: action.text
                        color: action.textColor
                        font.pixelSize: action.fontSize
                    }
                    onPressed: bar.controller.tap(modelData.action)
                }
            }
        }
    }
}
