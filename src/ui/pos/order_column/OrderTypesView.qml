import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order-type chooser: one button per type, "OK" closes with the one
// selected (nothing selected: it stays open).
Rectangle {
    id: view
    objectName: "OrderTypesView"
    required property ChoiceController controller
    signal done(var value)
    implicitWidth: 400
    implicitHeight: 40 + list.height + 70
    radius: 5
    clip: true
    color: "white"

    Rectangle {
        id: band
        width: parent.width
        height: 40
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("orderType"); color: "white"; font.pixelSize: 16 }
    }
    Flickable {
        id: list
        y: band.height
        x: 25
        width: parent.width - 50
        height: Math.max(100, Math.min(360, choices.implicitHeight + 8))
        contentHeight: choices.implicitHeight + 8
        clip: true
        Column {
            id: choices
            y: 4
            width: parent.width
            spacing: 8
            Repeater {
                model: view.controller.choices
                Button {
                    required property var modelData
                    objectName: "choice_" + modelData.value
                    width: choices.width
                    height: 50
                    text: modelData.label
                    fontSize: 16
                    backgroundColor: modelData.selected ? Theme.primary : "white"
                    textColor: modelData.selected ? "white" : Theme.textSelection
                    onPressed: view.controller.select(modelData.value)
                }
            }
        }
    }
    Button {
        objectName: "choiceOk"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200; height: 50
        text: "OK"
        fontSize: 20
        onPressed: {
            const value = view.controller.accept()
            if (value !== undefined) view.done(value)
        }
    }
}
