import QtQuick
import Kelth.Controls

// The frame of the table dialogs: title bar, the optional prompt, subtitle
// and column titles, the list of rows to tap and "done". The controller
// decides; its close request reaches the dialog host from C++.
Rectangle {
    id: body
    required property TableDialogController controller
    signal done(var value)
    property string titleKey
    property string promptKey
    property string subtitleKey
    // Column title keys; none: one text per row, no header.
    property var columnKeys: []
    property int serverColumn: -1   // takes 0.3 of a row; the check column 0.05
    property real listHeight: 250
    property real rowGap: 10
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool columns: columnKeys.length > 0

    implicitWidth: 360 * wf
    implicitHeight: content.implicitHeight
    radius: 4 * wf
    color: "white"
    clip: true

    function cellWidth(index, rowWidth) {
        const check = rowWidth * 0.05
        if (index === columnKeys.length) return check
        if (index === serverColumn) return rowWidth * 0.3
        const rest = rowWidth - check - (serverColumn >= 0 ? rowWidth * 0.3 : 0)
        return rest / (columnKeys.length - (serverColumn >= 0 ? 1 : 0))
    }

    Column {
        id: content
        width: parent.width

        Rectangle {
            width: parent.width
            height: 40 * body.hf
            color: Theme.primary
            KelthText {
                objectName: "tableDialogTitle"
                anchors.centerIn: parent
                width: parent.width - 20 * body.wf
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr(body.titleKey)
                color: "white"
                font.bold: true
                font.pixelSize: 16 * body.ff
            }
        }
        KelthText {
            visible: body.promptKey !== ""
            x: 10 * body.wf
            width: parent.width - 20 * body.wf
            topPadding: 8 * body.hf
            wrapMode: Text.Wrap
            text: body.promptKey !== "" ? I18n.tr(body.promptKey) : ""
            font.bold: true
            font.pixelSize: 16 * body.ff
        }
        KelthText {
            objectName: "tableDialogSubtitle"
            visible: body.subtitleKey !== ""
            x: 10 * body.wf
            width: parent.width - 20 * body.wf
            topPadding: 4 * body.hf
            bottomPadding: 4 * body.hf
            wrapMode: Text.Wrap
            text: body.subtitleKey !== "" ? I18n.tr(body.subtitleKey, body.controller.subtitleArgs) : ""
            color: Theme.textSelection
            font.pixelSize: 14 * body.ff
        }
        Row {
            visible: body.columns
            x: 10 * body.wf
            width: parent.width - 20 * body.wf
            height: visible ? 30 * body.hf : 0
            Repeater {
                model: body.columnKeys.length + 1
                KelthText {
                    required property int index
                    width: body.cellWidth(index, parent.width)
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: index < body.columnKeys.length ? I18n.tr(body.columnKeys[index]) : ""
                    font.bold: true
                    font.pixelSize: 13 * body.ff
                }
            }
        }
        Flickable {
            objectName: "tableDialogList"
            x: 10 * body.wf
            width: parent.width - 20 * body.wf
            height: body.listHeight * body.hf
            contentHeight: rows.implicitHeight
            clip: true
            Column {
                id: rows
                width: parent.width
                topPadding: body.rowGap > 0 ? 5 * body.hf : 0
                spacing: body.rowGap * body.hf
                Repeater {
                    model: body.controller.rows
                    Rectangle {
                        id: row
                        required property var modelData
                        required property int index
                        objectName: "tableDialogRow_" + index
                        width: rows.width
                        height: Math.max(50 * body.hf, DesignScale.minTapTarget)
                        radius: 4 * body.wf
                        color: modelData.selected ? Theme.primary : "white"
                        border.width: 1
                        border.color: modelData.selected ? Theme.primary : "#1F000000"
                        readonly property color textColor: modelData.selected ? "white" : Theme.textSelection
                        KelthText {
                            visible: !body.columns
                            anchors.fill: parent
                            anchors.leftMargin: 8 * body.wf
                            anchors.rightMargin: 8 * body.wf
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: row.modelData.cells[0]
                            color: row.textColor
                            font.pixelSize: 16 * body.ff
                        }
                        Row {
                            visible: body.columns
                            anchors.fill: parent
                            Repeater {
                                model: body.columns ? body.columnKeys.length + 1 : 0
                                Item {
                                    required property int index
                                    width: body.cellWidth(index, row.width)
                                    height: row.height
                                    KelthText {
                                        visible: index < body.columnKeys.length
                                        anchors.fill: parent
                                        anchors.leftMargin: 2 * body.wf
                                        anchors.rightMargin: 2 * body.wf
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        elide: Text.ElideRight
                                        text: index < row.modelData.cells.length ? row.modelData.cells[index] : ""
                                        color: row.textColor
                                        font.pixelSize: 14 * body.ff
                                    }
                                    KelthIcon {
                                        visible: index === body.columnKeys.length && row.modelData.selected
                                        anchors.centerIn: parent
                                        codePoint: 0xF00C  // check
                                        color: "white"
                                        font.pixelSize: 15 * body.ff
                                    }
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: body.controller.tap(row.index)
                        }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 100 * body.hf
            FutureButton {
                objectName: "tableDialogDone"
                anchors.centerIn: parent
                width: Math.min(200 * body.wf, parent.width - 20 * body.wf)
                height: 70 * body.hf
                text: I18n.tr("done")
                fontSize: 20 * body.ff
                action: body.controller.doneAction
            }
        }
    }
}
