import QtQuick
import Kelth.Controls
import Kelth.Pos

// One of a list of texts: a tap chooses, "OK" closes with the chosen index
// (nothing while none is chosen), the close glyph closes with nothing.
Rectangle {
    id: dialog
    objectName: "selectionDialog"
    required property SelectionDialogController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real rowHeight: 60 * hf
    implicitWidth: 500 * wf
    implicitHeight: Math.min(500 * hf, Math.max(200 * hf, bar.height + list.contentHeight + 16 * hf + ok.height))
    radius: 4
    clip: true
    color: "white"

    DialogTitleBar {
        id: bar
        title: dialog.controller.title
        closable: true
        onCloseTapped: dialog.done(undefined)
    }
    ListView {
        id: list
        objectName: "selectionOptions"
        anchors.top: bar.bottom
        anchors.topMargin: 8 * dialog.hf
        anchors.bottom: ok.top
        anchors.bottomMargin: 8 * dialog.hf
        x: 16 * dialog.wf
        width: parent.width - 32 * dialog.wf
        clip: true
        spacing: 6 * dialog.hf
        boundsBehavior: Flickable.StopAtBounds
        model: dialog.controller.options
        delegate: Button {
            required property int index
            required property string modelData
            readonly property bool chosen: dialog.controller.chosen === index
            objectName: "selectionOption_" + index
            width: list.width
            height: dialog.rowHeight - 6 * dialog.hf
            text: modelData
            fontSize: DesignScale.readable(18)
            borderRadius: 30 * dialog.hf
            backgroundColor: chosen ? Theme.primary : "white"
            textColor: chosen ? "white" : "black"
            onPressed: dialog.controller.choose(index)
        }
    }
    Button {
        id: ok
        objectName: "selectionOk"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 60 * dialog.hf
        text: "OK"
        fontSize: DesignScale.readable(24)
        borderRadius: 0
        enabled: dialog.controller.canAccept
        onPressed: {
            const value = dialog.controller.accept()
            if (value !== undefined) dialog.done(value)
        }
    }
}
