import QtQuick
import Kelth.Controls

// The discount and surcharge editor (inside a dialog): title bar, the side
// panel (staff POS) or the preset strip (handheld), the mode and entry bar,
// the quick values, the number keyboard and Confirm.
Rectangle {
    id: view
    objectName: "DiscountSurchargeView"
    property DiscountSurchargeController controller: DiscountSurchargeController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    readonly property bool handheld: controller.showsPresetStrip
    implicitWidth: 900
    implicitHeight: column.implicitHeight
    radius: 3
    color: "white"

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 50
            radius: 3
            color: Theme.primaryDark
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 3; color: parent.color }
            KelthText {
                objectName: "discountTitle"
                anchors.centerIn: parent
                text: I18n.tr(view.controller.kind)
                color: "white"
                font.bold: true
                font.pixelSize: 16
            }
        }
        Item { width: 1; height: 20 * view.ff }
        Row {
            x: 30 * view.ff
            width: parent.width - 60 * view.ff
            height: view.controller.bodyHeight * (view.handheld ? view.hf : 1)
            Flickable {
                visible: view.controller.showsSidePanel
                width: visible ? 240 : 0
                height: parent.height
                contentHeight: side.height
                clip: true
                Column {
                    id: side
                    x: 10
                    width: 220
                    spacing: 10
                    Button {
                        objectName: "employeeDiscount"
                        visible: view.controller.showsEmployeeDiscount
                        width: parent.width; height: 60
                        backgroundColor: "white"; borderColor: Theme.primaryDark; borderRadius: 4; elevation: 0
                        content: Component {
                            KelthText {
                                width: 200
                                text: view.controller.employeeDiscountLabel
                                font.bold: true; font.pixelSize: 18
                                color: Theme.primaryDark
                                elide: Text.ElideRight
                            }
                        }
                        onPressed: view.controller.pickEmployeeDiscount()
                    }
                    Repeater {
                        model: view.controller.presetButtons
                        Button {
                            required property var modelData
                            required property int index
                            objectName: "preset" + index
                            width: side.width; height: 60
                            readonly property color tone: modelData.applied ? Theme.primaryDark : Theme.primary
                            backgroundColor: Theme.primaryLight; borderColor: tone; borderRadius: 4; elevation: 0
                            text: modelData.label; textColor: tone; bold: true; fontSize: 18
                            onPressed: view.controller.pickPreset(index)
                        }
                    }
                }
            }
            Column {
                width: parent.width - (view.controller.showsSidePanel ? 240 : 0)
                Flickable {
                    visible: view.handheld
                    width: parent.width
                    height: visible ? 80 * view.hf + 10 * view.ff : 0
                    contentWidth: strip.width
                    clip: true
                    Row {
                        id: strip
                        height: 80 * view.hf
                        spacing: 10 * view.wf
                        Repeater {
                            model: view.handheld ? view.controller.presetButtons : []
                            Button {
                                required property var modelData
                                required property int index
                                height: strip.height
                                width: Math.max(160, implicitWidth)
                                backgroundColor: "white"; borderColor: Theme.primaryDark; borderRadius: 8; elevation: 0
                                text: modelData.label; textColor: Theme.primaryDark; bold: true; fontSize: 18
                                onPressed: view.controller.pickPreset(index)
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 50
                    radius: 4
                    border.width: 1
                    border.color: Theme.primary
                    clip: true
                    Rectangle {
                        objectName: "discountMode"
                        width: parent.width / 2
                        height: parent.height
                        radius: 4
                        color: Theme.primary
                        Row {
                            anchors.centerIn: parent
                            spacing: 8
                            KelthText { anchors.verticalCenter: parent.verticalCenter; text: I18n.tr(view.controller.modeKey); color: "white"; font.pixelSize: 20 }
                            KelthIcon { anchors.verticalCenter: parent.verticalCenter; codePoint: 0xF33D; color: "white"; font.pixelSize: 20 }
                        }
                        MouseArea { anchors.fill: parent; onClicked: view.controller.switchMode() }
                    }
                    KelthText {
                        objectName: "discountEntry"
                        x: parent.width / 2
                        width: parent.width / 2
                        height: parent.height
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: view.controller.entry.text
                        font.pixelSize: 20
                        color: Theme.primaryDark
                    }
                }
                Item { width: 1; height: 5 }
                Row {
                    width: parent.width
                    Column {
                        topPadding: 5
                        width: 90
                        spacing: 7
                        Repeater {
                            model: view.controller.quickLabels
                            Button {
                                required property string modelData
                                required property int index
                                width: 90; height: 50
                                borderRadius: 4; elevation: 0
                                text: modelData; fontSize: 18
                                onPressed: view.controller.pickQuick(index)
                            }
                        }
                    }
                    Item {
                        width: parent.width - 90
                        height: keyboard.height + 6
                        NumberKeyboard {
                            id: keyboard
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 3
                            readonly property real k: view.controller.keySize * (view.handheld ? view.hf : 1)
                            keyWidth: k; keyHeight: k
                            iconSize: 20; fontSize: 20
                            textColor: Theme.primary
                            backgroundColor: Theme.primaryLight
                            keyPadding: 4
                            onKeyPress: (k) => view.controller.press(k)
                        }
                    }
                }
            }
        }
        Button {
            objectName: "discountConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250; height: 60; margin: 10
            text: I18n.tr("confirm"); fontSize: 20
            onPressed: view.controller.confirm()
        }
    }
}
