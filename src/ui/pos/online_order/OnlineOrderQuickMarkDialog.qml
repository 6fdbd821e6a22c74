import QtQuick
import Kelth.Controls
import Kelth.Pos

// The bulk marking of the ready orders: complete the paid ones (ticked at
// first), void the unpaid ones (only with the void right).
Rectangle {
    id: dialog
    objectName: "OnlineOrderQuickMarkDialog"
    required property OnlineOrderQuickMarkController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 500 * wf
    implicitHeight: Math.max(320 * hf, bar.height + boxes.height + buttons.height + 60 * hf)
    radius: 4
    clip: true
    color: "white"

    component Tick: Item {
        id: tick
        property bool checked
        property string label
        signal toggled()
        width: dialog.width - 60 * dialog.wf
        height: Math.max(50 * dialog.hf, tickLabel.implicitHeight, DesignScale.minTapTarget)
        opacity: enabled ? 1 : 0.4
        Rectangle {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            width: 32 * dialog.hf
            height: width
            radius: 4
            border.width: 2
            border.color: Theme.primary
            color: tick.checked ? Theme.primary : "white"
            KelthText {
                anchors.centerIn: parent
                visible: tick.checked
                text: "\u2713"
                color: "white"
                font.pixelSize: DesignScale.readable(22)
            }
        }
        KelthText {
            id: tickLabel
            anchors.left: box.right
            anchors.leftMargin: 14 * dialog.wf
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            text: tick.label
            font.pixelSize: DesignScale.readable(18)
        }
        MouseArea { anchors.fill: parent; onClicked: tick.toggled() }
    }

    DialogTitleBar { id: bar; title: I18n.tr("onlineOrderPage.quickMark") }
    Column {
        id: boxes
        anchors.top: bar.bottom
        anchors.topMargin: 24 * dialog.hf
        x: 30 * dialog.wf
        spacing: 8 * dialog.hf
        Tick {
            objectName: "quickMarkComplete"
            checked: dialog.controller.markPaidComplete
            label: I18n.tr("onlineOrderPage.markPaidComplete")
            onToggled: dialog.controller.toggleComplete()
        }
        Tick {
            objectName: "quickMarkVoid"
            enabled: dialog.controller.voidAllowed
            checked: dialog.controller.markUnpaidVoid
            label: I18n.tr("onlineOrderPage.markUnpaidVoid")
            onToggled: dialog.controller.toggleVoid()
        }
    }
    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16 * dialog.hf
        x: 20 * dialog.wf
        width: parent.width - 40 * dialog.wf
        height: 56 * dialog.hf
        spacing: 12 * dialog.wf
        Button {
            objectName: "quickMarkCancel"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: I18n.tr("onlineOrderPage.cancel")
            fontSize: DesignScale.readable(18)
            backgroundColor: "white"
            textColor: Theme.primary
            borderRadius: 4
            onPressed: dialog.done(undefined)
        }
        Button {
            objectName: "quickMarkConfirm"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            text: I18n.tr("onlineOrderPage.confirm")
            fontSize: DesignScale.readable(18)
            borderRadius: 4
            onPressed: dialog.done(dialog.controller.confirm())
        }
    }
}
