import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Tablet

// A line's comment: four lines starting with its note; the button closes
// with the text (an empty one clears the note), the close glyph with none.
Item {
    id: body
    objectName: "ViewOrderPageComment"
    signal done(var value)
    property string note
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    // The band above keeps the card over the on-screen keyboard's place.
    implicitWidth: 1400 * u
    implicitHeight: card.height + 250 * DesignScale.heightFactor

    Rectangle {
        id: card
        anchors.bottom: parent.bottom
        width: parent.width
        height: column.implicitHeight + 80 * body.u
        radius: 24 * body.u
        color: "white"

        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 80 * body.u
            spacing: 30 * body.u
            Item {
                width: parent.width
                height: 90 * body.u
                KelthText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("kiosk.viewOrder.comment")
                    font.bold: true
                    font.pixelSize: 44 * DesignScale.fontFactor
                }
                KelthIcon {
                    objectName: "commentClose"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF2BA  // close
                    color: "#444444"
                    font.pixelSize: 56 * DesignScale.fontFactor
                    TapArea { onClicked: body.done(undefined) }
                }
            }
            Rectangle {
                width: parent.width
                height: 4 * 56 * DesignScale.fontFactor + 40 * body.u
                radius: 12 * body.u
                border.width: Math.max(1, 2 * body.u)
                border.color: Theme.primary
                TextArea {
                    id: field
                    objectName: "commentField"
                    anchors.fill: parent
                    anchors.margins: 12 * body.u
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: Math.max(12, 40 * DesignScale.fontFactor)
                    inputMethodHints: Qt.ImhNone
                    EnterKey.type: Qt.EnterKeyDone
                    text: body.note
                    focus: true
                    background: null
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Button {
                objectName: "commentSave"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Math.max(520 * body.u, implicitWidth + 40 * body.u))
                height: 110 * body.u
                text: I18n.tr("kiosk.viewOrder.addComment")
                fontSize: 40 * DesignScale.fontFactor
                bold: true
                onPressed: body.done(field.text)
            }
        }
    }
}
