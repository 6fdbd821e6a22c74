import QtQuick
import Kelth.Controls
import Kelth.Pos

// The table-type chooser of the floor-plan editor: "OK" closes with the
// selected type, or "" when none is.
Rectangle {
    id: view
    objectName: "TableTypesView"
    required property ChoiceController controller
    signal done(var value)
    implicitWidth: 700
    implicitHeight: 120 + list.height + 120 + 100
    radius: 5
    clip: true
    color: "white"

    Rectangle {
        id: band
        width: parent.width
        height: 120
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("editFloor.enterType"); color: "white"; font.pixelSize: 40 }
    }
    Flickable {
        id: list
        y: band.height + 50
        x: 50
        width: parent.width - 100
        height: Math.max(200, Math.min(500, choices.implicitHeight))
        contentHeight: choices.implicitHeight
        clip: true
        Column {
            id: choices
            width: parent.width
            spacing: 20
            Repeater {
                model: view.controller.choices
                Button {
                    required property var modelData
                    objectName: "choice_" + modelData.value
                    width: choices.width
                    height: 120
                    text: modelData.label
                    fontSize: 40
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
        anchors.bottomMargin: 50
        x: 50
        width: parent.width - 100
        height: 120
        text: "OK"
        fontSize: 40
        onPressed: view.done(view.controller.accept())
    }
}
