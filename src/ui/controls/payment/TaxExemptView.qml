import QtQuick
import Kelth.Controls

// The tax-exempt dialog: the customer's tax id as typed; "confirm" starts
// the exemption and closes at once.
Rectangle {
    id: view
    objectName: "taxExemptView"
    required property TaxExemptViewController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real gap: 16 * wf
    implicitWidth: 350 * wf
    implicitHeight: header.height + field.height + confirmBox.height + 3 * 16 * hf
    radius: 4
    clip: true
    color: "white"

    Rectangle {
        id: header
        width: parent.width
        height: Math.max(40 * view.hf, title.implicitHeight + 8)
        radius: 4
        color: Theme.primary
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        KelthText {
            id: title
            objectName: "taxExemptTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * view.gap
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            text: I18n.tr("taxExempt")
            color: "white"
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.DemiBold
        }
    }
    Rectangle {
        id: field
        anchors.top: header.bottom
        anchors.topMargin: 16 * view.hf
        x: view.gap
        width: parent.width - 2 * view.gap
        height: Math.max(input.implicitHeight + 16 * view.hf, 56 * view.hf)
        radius: 4
        border.width: 2
        border.color: input.activeFocus ? Theme.primaryDark : Theme.primary
        TextInput {
            id: input
            objectName: "taxExemptInput"
            anchors.fill: parent
            anchors.margins: 8 * view.wf
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: DesignScale.readable(18)
            color: Theme.textSelection
            clip: true
            focus: true
            // Focused when the dialog opens, whatever held the focus before.
            Component.onCompleted: forceActiveFocus()
            text: view.controller.taxId
            onTextEdited: view.controller.taxId = text
        }
        KelthText {
            anchors.fill: input
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            elide: Text.ElideRight
            text: I18n.tr("taxId")
            color: "#757575"
            font.pixelSize: DesignScale.readable(18)
        }
    }
    Item {
        id: confirmBox
        anchors.top: field.bottom
        anchors.topMargin: 16 * view.hf
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(200 * view.wf, view.width - 2 * view.gap)
        height: 70 * view.hf
        Button {
            objectName: "taxExemptConfirm"
            anchors.fill: parent
            text: I18n.tr("confirm")
            fontSize: DesignScale.readable(20)
            onPressed: view.controller.confirm()
        }
    }
}
