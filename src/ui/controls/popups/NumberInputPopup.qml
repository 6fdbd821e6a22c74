import QtQuick
import Kelth.Controls

// The number popup's body: header with the title and the close icon, the
// text, the keypad and Confirm, then the caller's footer.
Rectangle {
    id: popup
    objectName: "NumberInputPopup"
    required property NumberInputPopupController controller
    property Component footer: null
    readonly property real ff: DesignScale.fontFactor
    readonly property real side: Math.max(280, Math.min(500, 500 * DesignScale.widthFactor))
    readonly property real key: (side - 40) / 3
    width: side
    implicitWidth: side
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 6
    color: "white"
    clip: true
    focus: controller.listenToKeyboard
    Keys.onPressed: (event) => { event.accepted = popup.controller.keyDown(event.key, event.text) }

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 56
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 100
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: popup.controller.title
                color: "white"
                font.pixelSize: 20
                font.bold: true
            }
            KelthIcon {
                objectName: "numberPopupClose"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 62138
                color: "white"
                font.pixelSize: 26
                MouseArea { anchors.fill: parent; anchors.margins: -12; onClicked: popup.controller.close() }
            }
        }
        Item { width: 1; height: 12 }
        Rectangle {
            x: 20
            width: parent.width - 40
            height: 56
            radius: 4
            border.color: "#BDBDBD"
            KelthText {
                objectName: "numberPopupText"
                anchors.centerIn: parent
                text: popup.controller.text
                font.pixelSize: 26
                font.bold: true
                color: "#222222"
            }
        }
        Item { width: 1; height: 12 }
        Grid {
            x: 20
            columns: 3
            spacing: 0
            Repeater {
                model: KeyPads.keys(KeyPads.NumberInput)
                Item {
                    required property var modelData
                    objectName: "numberKey_" + (modelData.text || modelData.action)
                    width: popup.key
                    height: popup.key * 0.62
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 4
                        radius: 6
                        color: Theme.primaryLight
                        border.color: Theme.primary
                        KelthText {
                            visible: modelData.keyType === "string"
                            anchors.centerIn: parent
                            text: modelData.text || ""
                            color: Theme.primary
                            font.pixelSize: 26
                            font.bold: true
                        }
                        KeySymbol {
                            visible: modelData.action === "backspace"
                            anchors.centerIn: parent
                            kind: "backspace"
                            size: 30
                            color: Theme.primary
                        }
                        MouseArea { anchors.fill: parent; onClicked: popup.controller.pressKey(modelData) }
                    }
                }
            }
        }
        Item { width: 1; height: 12 }
        Rectangle {
            objectName: "numberPopupConfirm"
            x: 20
            width: parent.width - 40
            height: 56
            radius: 6
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("confirm")
                color: "white"
                font.pixelSize: 22
                font.bold: true
            }
            MouseArea { anchors.fill: parent; onClicked: popup.controller.confirm() }
        }
        Item { width: 1; height: 12 }
        Loader {
            width: parent.width
            active: popup.footer !== null
            sourceComponent: popup.footer
        }
    }
}
