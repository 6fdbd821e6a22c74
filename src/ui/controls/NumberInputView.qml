import QtQuick
import Kelth.Controls

// The number input page (inside a dialog): title, the formatted field, the
// round-key pad and Confirm. NumberInputController formats and decides.
Rectangle {
    id: view
    objectName: "NumberInputView"
    property NumberInputController controller: NumberInputController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    readonly property real key: controller.keySize * Math.min(wf, hf)
    color: "white"
    implicitHeight: column.implicitHeight + 80 * ff

    Column {
        id: column
        x: 40 * view.ff
        y: 40 * view.ff
        width: view.width - 80 * view.ff
        KelthText {
            objectName: "numberInputTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr(view.controller.title)
            font.bold: true
            font.pixelSize: 50 * view.ff
            color: Theme.primaryDark
        }
        Item { width: 1; height: 20 * view.hf }
        Rectangle {
            width: parent.width
            height: field.implicitHeight + 40 * view.ff
            radius: 4
            border.width: 1
            border.color: Theme.primary
            KelthText {
                id: field
                objectName: "numberInputField"
                anchors.centerIn: parent
                text: view.controller.field.text
                font.pixelSize: 60 * view.ff
                color: Theme.textSelection
            }
        }
        RoundKeyPad {
            id: pad
            width: parent.width
            height: Math.min(view.controller.padHeight * view.hf,
                             view.height - 80 * view.ff - y - 160 * view.hf)
            rows: view.controller.rows
            key: view.key
            radius: 50 * Math.min(view.wf, view.hf)
            fontSize: view.controller.keyFontSize * view.ff
            iconSize: 50 * view.ff
            onKeyPress: (k) => view.controller.press(k)
        }
        Item { width: 1; height: 40 * view.hf }
        Button {
            objectName: "numberInputConfirm"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, view.width - 200 * view.wf)
            height: 120 * view.hf
            text: I18n.tr("confirm")
            fontSize: 50 * view.ff
            backgroundColor: Theme.primaryDark
            noBorder: true
            borderRadius: 8
            onPressed: view.controller.confirm()
        }
    }
}
