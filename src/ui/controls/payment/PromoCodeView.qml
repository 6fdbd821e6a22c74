import QtQuick
import Kelth.Controls

// The promotion-code dialog: the field starts with the check's code and
// asks the keyboard for capitals; "remove" and "confirm" start the request
// and close at once.
Rectangle {
    id: view
    objectName: "promoCodeView"
    required property PromoCodeViewController controller
    signal done(var value)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real gap: 16 * wf
    implicitWidth: 500 * wf
    implicitHeight: header.height + label.implicitHeight + field.height + buttons.height + 4 * 16 * hf
    radius: 4
    clip: true
    color: "white"

    Rectangle {
        id: header
        width: parent.width
        height: 120 * view.hf
        radius: 4
        color: Theme.primary
        // Only the top corners are round.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
        KelthText {
            objectName: "promoCodeTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * view.gap
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            text: I18n.tr("promotion.promoCode")
            color: "white"
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.DemiBold
        }
    }
    KelthText {
        id: label
        anchors.top: header.bottom
        anchors.topMargin: 16 * view.hf
        x: view.gap
        width: parent.width - 2 * view.gap
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: I18n.tr("promotion.enterCode")
        font.pixelSize: DesignScale.readable(18)
    }
    Rectangle {
        id: field
        anchors.top: label.bottom
        anchors.topMargin: 16 * view.hf
        x: view.gap
        width: parent.width - 2 * view.gap
        height: Math.max(input.implicitHeight + 16 * view.hf, 64 * view.hf)
        radius: 4
        border.width: 2
        border.color: input.activeFocus ? Theme.primaryDark : Theme.primary
        TextInput {
            id: input
            objectName: "promoCodeInput"
            anchors.fill: parent
            anchors.margins: 8 * view.wf
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: DesignScale.readable(22)
            color: Theme.textSelection
            inputMethodHints: Qt.ImhPreferUppercase
            clip: true
            focus: true
            // Focused when the dialog opens, whatever held the focus before.
            Component.onCompleted: forceActiveFocus()
            text: view.controller.code
            onTextEdited: view.controller.code = text
        }
    }
    Row {
        id: buttons
        anchors.top: field.bottom
        anchors.topMargin: 16 * view.hf
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: view.gap
        readonly property real buttonWidth: Math.min(300 * view.wf, (view.width - 3 * view.gap) / 2)
        Button {
            objectName: "promoCodeRemove"
            width: buttons.buttonWidth
            height: 120 * view.hf
            text: I18n.tr("remove")
            backgroundColor: "white"
            textColor: Theme.primary
            borderColor: Theme.primary
            fontSize: DesignScale.readable(22)
            onPressed: view.controller.remove()
        }
        Button {
            objectName: "promoCodeConfirm"
            width: buttons.buttonWidth
            height: 120 * view.hf
            text: I18n.tr("confirm")
            fontSize: DesignScale.readable(22)
            onPressed: view.controller.confirm()
        }
    }
}
