import QtQuick
import Kelth.Controls
import Kelth.Handheld

// After a payment: total, paid, payment type and change, then the roads on.
Rectangle {
    id: dialog
    objectName: "handheldPaymentComplete"
    signal done(var value)
    property HandheldPaymentCompleteController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 660 * wf
    implicitHeight: column.implicitHeight
    radius: 8
    color: "white"

    Column {
        id: column
        x: 30 * dialog.wf
        width: parent.width - 60 * dialog.wf
        topPadding: 30 * dialog.hf
        bottomPadding: 30 * dialog.hf
        spacing: 16 * dialog.hf
        Repeater {
            model: dialog.controller ? dialog.controller.rows : []
            Column {
                required property var modelData
                required property int index
                readonly property bool last: index === 3
                width: column.width
                spacing: 16 * dialog.hf
                Item {
                    width: parent.width
                    height: value.implicitHeight
                    KelthText {
                        width: parent.width / 2
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData.label
                        font.bold: parent.parent.last
                        color: parent.parent.last ? Theme.primaryDark : "black"
                        font.pixelSize: (parent.parent.last ? 40 : 30) * dialog.ff
                    }
                    KelthText {
                        id: value
                        objectName: "completeRow_" + index
                        anchors.right: parent.right
                        width: parent.width / 2
                        horizontalAlignment: Text.AlignRight
                        elide: Text.ElideRight
                        text: modelData.value
                        textFormat: Text.PlainText
                        font.bold: parent.parent.last
                        color: parent.parent.last ? Theme.primaryDark : "black"
                        font.pixelSize: (parent.parent.last ? 40 : 30) * dialog.ff
                    }
                }
                DashedLine { visible: !parent.last; width: parent.width }
            }
        }
        Item { width: 1; height: 10 * dialog.hf }
        // More than two buttons go two by two, so that no label is cut.
        Grid {
            id: buttons
            width: parent.width
            spacing: 12 * dialog.wf
            columns: count > 2 ? 2 : Math.max(1, count)
            readonly property int count: dialog.controller ? dialog.controller.buttons.length : 1
            Repeater {
                model: dialog.controller ? dialog.controller.buttons : []
                Button {
                    required property string modelData
                    objectName: "complete_" + modelData
                    width: (buttons.width - buttons.spacing * (buttons.columns - 1)) / buttons.columns
                    height: Math.max(DesignScale.minTapTarget, 80 * dialog.hf)
                    text: I18n.tr(modelData)
                    fontSize: 24 * dialog.ff
                    textColor: modelData === "print" ? Theme.primary : "white"
                    backgroundColor: modelData === "print" ? "white" : Theme.primary
                    onPressed: dialog.controller.tap(modelData)
                }
            }
        }
    }
}
