import QtQuick
import Kelth.Controls
import Kelth.Tablet

// Cancel, clear and done of an entry page, left to right.
Rectangle {
    id: footer
    property TabletReceiptEntryController controller
    property string clearKey
    property string doneKey
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    width: parent ? parent.width : 0
    height: 190 * u
    color: "white"
    Rectangle { width: parent.width; height: 2; color: "#DDDDDD" }

    Row {
        anchors.centerIn: parent
        spacing: 60 * footer.u
        Repeater {
            model: [{ name: "Cancel", key: "kiosk.receiptText.cancel", fill: "white" },
                    { name: "Clear", key: footer.clearKey, fill: "white" },
                    { name: "Done", key: footer.doneKey, fill: "primary" }]
            Button {
                required property var modelData
                objectName: "receiptEntry" + modelData.name
                width: 460 * footer.u
                height: Math.max(120 * footer.u, DesignScale.minTapTarget)
                text: I18n.tr(modelData.key)
                fontSize: 42 * footer.ff
                bold: true
                borderRadius: 16 * footer.u
                backgroundColor: modelData.fill === "primary" ? Theme.primary : "white"
                textColor: modelData.fill === "primary" ? "white" : Theme.primary
                onPressed: {
                    if (modelData.name === "Cancel") footer.controller.cancel()
                    else if (modelData.name === "Clear") footer.controller.clear()
                    else footer.controller.done()
                }
            }
        }
    }
}
