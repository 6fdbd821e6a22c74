import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The promotion code panel: the field (no system keyboard; a tap toggles the
// kiosk's own), apply or remove, and the answer's message.
Item {
    id: panel
    objectName: "ViewOrderPagePromotionInput"
    property ViewOrderPageController controller
    property real u: DesignScale.widthFactor
    property alias field: input
    readonly property bool applied: panel.controller ? panel.controller.promoApplied : false
    height: column.height

    Column {
        id: column
        width: parent.width
        spacing: 10 * panel.u
        KelthText {
            text: I18n.tr("kiosk.viewOrder.promoCode")
            font.pixelSize: 28 * panel.u
            font.weight: Font.Bold
        }
        Row {
            width: parent.width
            spacing: 20 * panel.u
            Rectangle {
                width: parent.width - action.width - parent.spacing
                height: 80 * panel.u
                radius: 12 * panel.u
                color: "white"
                border.width: input.activeFocus ? 3 : 1
                border.color: Theme.primary
                TextInput {
                    id: input
                    objectName: "promoCodeField"
                    anchors.fill: parent
                    anchors.leftMargin: 20 * panel.u
                    anchors.rightMargin: 20 * panel.u
                    verticalAlignment: TextInput.AlignVCenter
                    clip: true
                    font.pixelSize: 32 * panel.u
                    color: Theme.textSelection
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    onTextChanged: if (panel.controller && text !== panel.controller.promoCode) panel.controller.promoCode = text
                    onActiveFocusChanged: if (panel.controller) panel.controller.promoFocusChanged(activeFocus)
                    Binding on text { value: panel.controller ? panel.controller.promoCode : "" }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        input.forceActiveFocus()
                        if (panel.controller) panel.controller.promoFieldTapped()
                    }
                }
            }
            Button {
                id: action
                objectName: "promoAction"
                width: 240 * panel.u
                height: 80 * panel.u
                text: I18n.tr(panel.applied ? "kiosk.viewOrder.remove" : "kiosk.viewOrder.apply")
                fontSize: 30 * panel.u
                bold: true
                enabled: panel.controller ? !panel.controller.guard.busy : false
                onPressed: {
                    input.forceActiveFocus()
                    if (panel.controller) panel.controller.promoAction()
                }
            }
        }
        KelthText {
            objectName: "promoMessage"
            width: parent.width
            elide: Text.ElideRight
            text: panel.controller ? panel.controller.promoMessage : ""
            color: panel.applied ? Theme.primary : Theme.error
            font.pixelSize: 24 * panel.u
        }
    }
}
