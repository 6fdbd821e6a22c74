import QtQuick
import Kelth.Controls
import Kelth.Pos

// The staff passcode gate's dialog over the dimmed screen. Physical keys go
// to the controller and stop here, so a PIN never reaches a field below.
Item {
    id: gate
    objectName: "PosStaffPasscode"
    property PosStaffPasscodeController controller: PosStaffPasscodeController {}
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool supervisor: controller.supervisor
    readonly property color titleColor: supervisor ? "white" : Theme.primaryDark
    anchors.fill: parent
    focus: true

    Keys.onPressed: (event) => {
        gate.controller.keyDown(event.text, event.key)
        event.accepted = true
    }
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
        MouseArea {
            objectName: "gateBarrier"
            anchors.fill: parent
            onClicked: gate.controller.dismiss()
        }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: Math.max(520 * gate.wf, 280)
        height: column.implicitHeight
        radius: 8 * gate.wf
        color: "white"
        clip: true
        // Taps on the card stay on the card.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            width: parent.width

            Rectangle {
                width: parent.width
                height: 80 * gate.ff
                color: gate.supervisor ? Theme.primary : "white"
                KelthText {
                    objectName: "gateTitle"
                    anchors.centerIn: parent
                    text: I18n.tr(gate.supervisor ? "supervisorPin" : "passcode")
                    color: gate.titleColor
                    font.pixelSize: 30 * gate.ff
                    font.bold: true
                }
                KelthIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 24 * gate.wf
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 62138
                    color: gate.titleColor
                    font.pixelSize: 32 * gate.ff
                    MouseArea {
                        objectName: "gateClose"
                        anchors.fill: parent
                        anchors.margins: -20 * gate.wf
                        onClicked: gate.controller.dismiss()
                    }
                }
            }

            Item {
                width: parent.width
                height: 100 * gate.ff
                Rectangle {
                    visible: !gate.supervisor
                    anchors.centerIn: parent
                    width: parent.width - 80 * gate.wf
                    height: 64 * gate.ff
                    radius: 6 * gate.wf
                    border.color: "#cccccc"
                    KelthText {
                        objectName: "gateEntry"
                        anchors.centerIn: parent
                        text: "\u2022".repeat(gate.controller.entryLength)
                        font.pixelSize: 36 * gate.ff
                        font.letterSpacing: 8 * gate.wf
                    }
                }
                KelthText {
                    visible: gate.supervisor
                    anchors.fill: parent
                    anchors.margins: 20 * gate.wf
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    text: I18n.tr("supervisorContext")
                    font.pixelSize: 24 * gate.ff
                }
            }

            Grid {
                id: keys
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 3
                spacing: 24 * gate.wf
                readonly property real key: Math.min(110 * gate.wf, (card.width - 4 * spacing) / 3)
                Repeater {
                    model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "clear", "0", "back"]
                    delegate: Rectangle {
                        required property string modelData
                        objectName: "gateKey_" + modelData
                        width: keys.key
                        height: keys.key
                        radius: width / 2
                        color: press.pressed ? Theme.primaryDark : Theme.primary
                        KelthText {
                            visible: modelData !== "back"
                            anchors.centerIn: parent
                            text: modelData === "clear" ? "C" : modelData
                            color: "white"
                            font.pixelSize: 40 * gate.ff
                        }
                        KeySymbol {
                            visible: modelData === "back"
                            anchors.centerIn: parent
                            kind: "backspace"
                            size: 30 * gate.ff
                            color: "white"
                        }
                        MouseArea {
                            id: press
                            anchors.fill: parent
                            onClicked: gate.controller.press(modelData)
                        }
                    }
                }
            }

            Item { width: 1; height: 28 * gate.ff }

            Rectangle {
                objectName: "gateEnter"
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width - 80 * gate.wf
                height: 80 * gate.ff
                radius: 8 * gate.wf
                color: enterPress.pressed ? Theme.primaryDark : Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    text: I18n.tr("enter")
                    color: "white"
                    font.pixelSize: 30 * gate.ff
                    font.bold: true
                }
                MouseArea {
                    id: enterPress
                    anchors.fill: parent
                    onClicked: gate.controller.enter()
                }
            }

            Item { width: 1; height: 32 * gate.ff }
        }
    }
}
