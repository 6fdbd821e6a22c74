import QtQuick
import Kelth.Controls

// The staff passcode control: title, the dots of the entry, the round-key
// pad and Enter. PasscodeController decides what Enter does.
Rectangle {
    id: widget
    objectName: "PasscodeWidget"
    property PasscodeController controller: PasscodeController {}
    readonly property real ff: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real wf: DesignScale.widthFactor
    readonly property real key: 150 * Math.min(wf, hf)
    color: "white"

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 50 * widget.ff
        spacing: 0
        Item { width: 1; height: 50 * widget.hf }
        KelthText {
            objectName: "passcodeTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("passcode")
            font.bold: true
            font.pixelSize: 50 * widget.ff
            color: Theme.primaryDark
        }
        Item { width: 1; height: 20 * widget.hf }
        Rectangle {
            width: parent.width
            height: 120 * widget.ff
            radius: 4
            border.width: 1
            border.color: Theme.primary
            KelthText {
                objectName: "passcodeField"
                anchors.centerIn: parent
                text: widget.controller.dots
                font.bold: true
                font.pixelSize: 80 * widget.ff
                color: Theme.textSelection
            }
        }
        RoundKeyPad {
            id: pad
            width: parent.width
            height: column.height - y - enter.height - 50 * widget.hf
            rows: widget.controller.rows
            key: widget.key
            radius: 50 * Math.min(widget.wf, widget.hf)
            fontSize: 70 * widget.ff
            iconSize: 80 * widget.ff
            onKeyPress: (k) => widget.controller.press(k)
        }
        Item { width: 1; height: 50 * widget.hf }
        Button {
            id: enter
            objectName: "passcodeEnter"
            anchors.horizontalCenter: parent.horizontalCenter
            width: widget.width - 200 * widget.wf
            height: 120 * widget.hf
            text: widget.controller.busy ? "" : I18n.tr("enter")
            fontSize: 50 * widget.ff
            backgroundColor: Theme.primaryDark
            borderColor: Theme.primaryDark
            onPressed: widget.controller.enter()
            DualRingSpinner { anchors.centerIn: parent; visible: widget.controller.busy; running: visible; width: 60 * widget.ff; height: width; color: "white" }
        }
    }
}
