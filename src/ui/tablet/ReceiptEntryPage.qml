import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The body of the e-mail and phone entry pages: the icon, the line of what
// will be sent, the field and the message under it; the footer sits below.
Rectangle {
    id: page
    property TabletReceiptEntryController controller
    property int glyph
    property string willSendKey
    property string hintKey
    property int hints: Qt.ImhNone
    property Component footer
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor
    color: "white"

    // The footer steps aside while the on-screen keyboard covers the screen.
    Binding {
        target: page.controller ? page.controller.keyboard : null
        property: "shown"
        value: Qt.inputMethod.visible
        when: !!page.controller
    }

    SecondarySimpleHeader { id: header; title: I18n.tr("kiosk.receiptText.title") }

    Column {
        anchors.top: header.bottom
        anchors.topMargin: 90 * page.u
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 160 * page.u, 1200 * page.u)
        spacing: 40 * page.u

        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: page.glyph
            color: Theme.primary
            font.pixelSize: 140 * page.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr(page.willSendKey)
            color: Theme.textSelection
            font.pixelSize: 44 * page.ff
        }
        InputTextField {
            id: field
            objectName: "receiptEntryField"
            width: parent.width
            height: Math.max(120 * page.u, DesignScale.minTapTarget)
            fontSize: 44 * page.ff
            contentPadding: 24 * page.u
            textAlign: TextInput.AlignHCenter
            hintText: I18n.tr(page.hintKey)
            invalid: !!page.controller && page.controller.error.length > 0
            inputMethodHints: page.hints
            onChanged: (typed) => {
                page.controller.type(typed)
                if (text !== page.controller.text) text = page.controller.text
            }
            Connections {
                target: page.controller
                // A clear empties the field.
                function onChanged() { if (field.text !== page.controller.text) field.text = page.controller.text }
            }
        }
        KelthText {
            objectName: "receiptEntryError"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: !!page.controller && page.controller.error.length > 0
            text: visible ? I18n.tr(page.controller.error) : ""
            color: "#C62828"
            wrapMode: Text.WordWrap
            font.pixelSize: 32 * page.ff
        }
    }

    Loader {
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !!page.controller && page.controller.footerVisible
        sourceComponent: page.footer
    }
}
