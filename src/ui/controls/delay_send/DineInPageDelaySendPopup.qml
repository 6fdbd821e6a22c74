import QtQuick
import Kelth.Controls

// "Delay Send": the order's lines by category on the left, the time choices
// on the right, "Confirm" below. The close icon drops every change.
Rectangle {
    id: popup
    objectName: "DineInPageDelaySendPopup"
    required property DelaySendPopupController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 1100 * wf
    implicitHeight: content.implicitHeight
    radius: 4 * wf
    color: "white"
    clip: true

    Column {
        id: content
        width: parent.width
        Rectangle {
            width: parent.width
            height: 100 * popup.hf
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("labels.delaySend")
                color: "white"
                font.pixelSize: 40 * popup.ff
            }
            KelthIcon {
                objectName: "delaySendClose"
                anchors.right: parent.right
                anchors.rightMargin: 24 * popup.wf
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 62138
                color: "white"
                font.pixelSize: 50 * popup.ff
                TapArea {
                    reach: 10 * popup.wf
                    onClicked: popup.controller.dismiss()
                }
            }
        }
        Row {
            width: parent.width
            Item {
                width: 789 * popup.wf
                height: titles.height + box.height + 20 * popup.hf
                Item {
                    id: titles
                    x: 24 * popup.wf
                    width: box.width
                    height: 50 * popup.hf
                    KelthText {
                        anchors.left: parent.left
                        anchors.leftMargin: 60 * popup.wf
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.tr("labels.delayItems")
                        font.bold: true
                        font.pixelSize: 24 * popup.ff
                    }
                    KelthText {
                        anchors.right: parent.right
                        anchors.rightMargin: 10 * popup.wf
                        anchors.verticalCenter: parent.verticalCenter
                        text: I18n.tr("labels.delaySendTime")
                        font.bold: true
                        font.pixelSize: 24 * popup.ff
                    }
                }
                Rectangle {
                    id: box
                    x: 24 * popup.wf
                    y: titles.height
                    width: parent.width - 34 * popup.wf
                    height: 680 * popup.hf
                    border.width: 1
                    border.color: "#33000000"
                    radius: 4 * popup.wf
                    Flickable {
                        objectName: "delaySendList"
                        anchors.fill: parent
                        anchors.margins: 10 * popup.wf
                        contentHeight: groups.implicitHeight
                        clip: true
                        Column {
                            id: groups
                            width: parent.width
                            Repeater {
                                model: popup.controller.categories
                                DineInPageDelaySendCategory {
                                    required property var modelData
                                    width: groups.width
                                    controller: popup.controller
                                    category: modelData
                                }
                            }
                        }
                    }
                }
            }
            DineInPageDelaySendTimeSelections {
                width: 263 * popup.wf
                height: 50 * popup.hf + 680 * popup.hf
                controller: popup.controller
            }
        }
        Item {
            width: parent.width
            height: 110 * popup.hf
            Button {
                objectName: "delaySendConfirm"
                anchors.centerIn: parent
                width: 300 * popup.wf
                height: 70 * popup.hf
                text: I18n.tr("labels.confirm")
                fontSize: 30 * popup.ff
                onPressed: popup.controller.confirm()
            }
        }
    }
}
