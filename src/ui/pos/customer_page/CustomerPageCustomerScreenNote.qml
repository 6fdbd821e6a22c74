import QtQuick
import Kelth.Controls
import Kelth.Pos

// The screen note: several lines in a bordered box (four shown before it
// scrolls); each edit waits under "note".
Row {
    id: block
    objectName: "CustomerPageCustomerScreenNote"
    property CustomerFormController form
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property string value: form ? form.customer.notes : ""
    readonly property int resetKey: form ? form.generation : 0
    onValueChanged: if (note.text !== value) note.text = value
    onResetKeyChanged: note.text = value

    KelthText {
        width: block.labelWidth
        height: 64 * block.wf
        verticalAlignment: Text.AlignVCenter
        text: I18n.tr("pos.customerPage.screenNote")
        elide: Text.ElideRight
        font.pixelSize: 22 * block.ff
        color: "#333333"
    }
    Rectangle {
        width: block.width - block.labelWidth
        height: 4 * 30 * block.ff + 24 * block.wf
        radius: 4 * block.wf
        border.width: 1
        border.color: Theme.primary
        Flickable {
            id: noteScroll
            anchors.fill: parent
            anchors.margins: 12 * block.wf
            clip: true
            contentHeight: note.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            TextEdit {
                id: note
                objectName: "customerPageField_note"
                width: noteScroll.width
                height: Math.max(noteScroll.height, contentHeight)
                wrapMode: TextEdit.Wrap
                font.pixelSize: 22 * block.ff
                color: Theme.textSelection
                Component.onCompleted: text = block.value
                onTextChanged: if (activeFocus) block.form.edit("note", text)
                onCursorRectangleChanged: {
                    if (cursorRectangle.y < noteScroll.contentY) noteScroll.contentY = cursorRectangle.y
                    else if (cursorRectangle.y + cursorRectangle.height > noteScroll.contentY + noteScroll.height)
                        noteScroll.contentY = cursorRectangle.y + cursorRectangle.height - noteScroll.height
                }
            }
        }
    }
}
