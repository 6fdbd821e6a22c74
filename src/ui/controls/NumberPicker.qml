import QtQuick
import Kelth.Controls

// The paged grid of the numbers 2 to 100 for a dialog: a tap picks one,
// "prev" and "next" turn the pages of sixteen.
Rectangle {
    id: picker
    objectName: "NumberPicker"
    property NumberPickerController controller: NumberPickerController {}
    property string title
    // The page grid's height, the prev/next buttons' height, the numbers' size.
    property real gridHeight: 1000 * hf
    property real buttonHeight: 150 * hf
    property real numberSize: 50 * ff
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 800 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight
    radius: 4
    color: "white"

    Column {
        id: column
        width: parent.width

        Item { width: 1; height: 40 * picker.ff }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: picker.title
            color: Theme.primary
            font.bold: true
            font.pixelSize: 40 * picker.ff
        }
        Item { width: 1; height: 40 * picker.ff }
        Item {
            width: parent.width
            height: picker.gridHeight
            clip: true
            Row {
                property real step: picker.controller.page
                Behavior on step { NumberAnimation { duration: 200; easing.type: Easing.InQuad } }
                x: -step * picker.width
                Repeater {
                    model: picker.controller.pages
                    Grid {
                        required property var modelData
                        width: picker.width
                        columns: 4
                        padding: 10 * picker.ff
                        spacing: 10 * picker.ff
                        readonly property real cell: (width - 2 * padding - 3 * spacing) / 4
                        Repeater {
                            model: parent.modelData
                            Button {
                                required property int modelData
                                width: parent.cell
                                height: Math.min(parent.cell * 0.9, (picker.gridHeight - 2 * parent.padding - 3 * parent.spacing) / 4)
                                text: String(modelData)
                                bold: true
                                fontSize: picker.numberSize
                                textColor: Theme.primary
                                backgroundColor: Theme.primaryLight
                                borderColor: Theme.primary
                                elevation: 0
                                onPressed: picker.controller.pick(modelData)
                            }
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            Repeater {
                model: 2
                Button {
                    required property int index
                    width: picker.width / 2
                    height: picker.buttonHeight
                    margin: 10 * picker.ff
                    noBorder: true
                    text: I18n.tr(index === 0 ? "prev" : "next")
                    fontSize: 40 * picker.ff
                    textColor: index === 0 ? Theme.primary : "white"
                    backgroundColor: index === 0 ? Theme.primaryLight : Theme.primary
                    onPressed: index === 0 ? picker.controller.previous() : picker.controller.next()
                }
            }
        }
    }
}
